#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace quorlin::test {

// A folder served over HTTPS by updateServer.py with a certificate from a
// CA made for the test, and minisign key pairs with signed installers:
//   inst.exe (MZ) signed by the trusted key: .minisig (hashed) and
//   .legacy.minisig; .other.minisig by another key; tampered.exe with
//   inst.exe's signature; unknown.bin and bare.zip (no installer inside)
//   and setup.zip (an .exe at the top), each with a good .minisig.
class UpdateFixture {
public:
    UpdateFixture();
    ~UpdateFixture();
    UpdateFixture(const UpdateFixture&) = delete;
    UpdateFixture& operator=(const UpdateFixture&) = delete;

    const std::string& dir() const { return dir_; }
    std::string caFile() const { return dir_ + "/ca.pem"; }
    std::string otherCaFile() const { return dir_ + "/other-ca.pem"; }
    std::string pubkey() const { return pubkey_; }   // base64 of the public-key file
    std::string url(const std::string& path) const;  // https://localhost:<port>/<path>
    // base64 of the named signature file in the folder.
    std::string signature(const std::string& file) const;
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool ready() const { return port_ != 0; }

private:
    std::string dir_;
    std::string pubkey_;
    std::uint16_t port_ = 0;
    FILE* server_ = nullptr;
};

std::string base64(const std::string& bytes);

}  // namespace quorlin::test
