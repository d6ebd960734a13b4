/*
 * Runs a program as a child process for tests and cleans up after it. The constructor spawns it
 * with a merged environment and its standard error sent to a temporary file; waitExit polls for
 * its end and stores the result, which the destructor consults before it kills anything. TempDir
 * and freePort supply the folders and port numbers such a run needs.
 */
#include "hostProcess.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace quorlin::test {

HostProcess::HostProcess(const std::vector<std::string>& args,
                         const std::map<std::string, std::optional<std::string>>& env) {
    // A writable array, since mkstemp replaces the X characters in place with the name it chose.
    char path[] = "/tmp/quorlin-host-stderr-XXXXXX";
    const int fd = mkstemp(path);
    stderrPath_ = path;

    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Inherited entries named in env are dropped here, and those with a value are added back
        // below. A nullopt entry is therefore simply left out.
        if (!env.contains(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [name, value] : env)
        if (value) envText.push_back(name + "=" + *value);
    std::vector<char*> argv, envp;
    // The pointers borrow from args and envText, so envText must be complete before they are
    // taken: growing it could move the strings.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fd);
}

HostProcess::~HostProcess() {
    // A set exit_ means the child was already reaped and its pid may belong to another process by
    // now.
    if (pid_ > 0 && !exit_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    unlink(stderrPath_.c_str());
}

std::optional<int> HostProcess::waitExit(std::chrono::milliseconds limit) {
    if (exit_ || pid_ <= 0) return exit_;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The check comes before the sleep, so even a limit of zero looks once.
    do {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // A child killed by SIGKILL, signal 9, gives 137.
            exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exit_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

std::string HostProcess::stderrText() const {
    std::ifstream in(stderrPath_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TempDir::TempDir(const std::string& prefix) : path_("/tmp/" + prefix + "-XXXXXX") {
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make a folder like " + path_);
}

TempDir::~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::uint16_t freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes bind pick a free one; getsockname then reads it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    // 0 when no port could be had, rather than whatever the unbound socket reports.
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0;
    close(fd);
    return bound ? ntohs(addr.sin_port) : 0;
}

}  // namespace quorlin::test
