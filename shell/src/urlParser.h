#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// An absolute URL as the URL standard's basic URL parser reads it, without a
// base URL, and its serialisation. Only URLs of non-special schemes are read
// (the host's own scheme is one): those of http, https, ws, wss, ftp and file
// carry domain hosts, whose rules (IDNA, IPv4) are not needed here, so they
// read as no URL.
struct Url {
    std::string scheme;
    std::string username;
    std::string password;
    std::optional<std::string> host;  // serialised; an IPv6 address in brackets
    std::optional<std::uint16_t> port;
    bool hasOpaquePath = false;
    std::string opaquePath;
    std::vector<std::string> path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    std::string href() const;
};

std::optional<Url> parseUrl(std::string_view input);

}  // namespace quorlin
