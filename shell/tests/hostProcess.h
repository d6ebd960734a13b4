#pragma once
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorlin::test {

// The test host as a child process, its standard error kept in a file.
class HostProcess {
public:
    // `env` entries override the inherited environment; a nullopt value unsets.
    HostProcess(const std::vector<std::string>& args, const std::map<std::string, std::optional<std::string>>& env);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Exit code, or 128 + signal; nothing if still running after `limit`.
    std::optional<int> waitExit(std::chrono::milliseconds limit);
    std::string stderrText() const;

private:
    pid_t pid_ = -1;
    std::optional<int> exit_;
    std::string stderrPath_;
};

// A fresh folder under /tmp, removed with all it holds when this goes, so a
// host's data and cache folders do not outlive its test.
class TempDir {
public:
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A TCP port on 127.0.0.1 that nothing listens on right now.
std::uint16_t freePort();

}  // namespace quorlin::test
