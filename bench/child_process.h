// A program the benchmarks start beside themselves (the game, the bare window): its
// whole-process CPU and memory read from /proc, its lines read from its stdout.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace benchkit {

// The kB figures of /proc/<pid>/status that say where memory goes (VmRSS, VmHWM, RssAnon...).
using Status = std::map<std::string, double>;

inline Status ReadStatus(pid_t pid) {
    Status s;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || (line.compare(0, 2, "Vm") != 0 && line.compare(0, 3, "Rss") != 0)) continue;
        std::istringstream value(line.substr(colon + 1));
        double kb = 0;
        if (value >> kb) s[line.substr(0, colon)] = kb;
    }
    return s;
}

inline double Megabytes(const Status& s, const char* key) {
    auto it = s.find(key);
    return it == s.end() ? 0.0 : it->second / 1024;
}

// User and system CPU of every thread of a process, in milliseconds.
inline double ProcessCpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) {
            stime = std::atof(field.c_str());
            break;
        }
    }
    return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class Child {
public:
    // Starts `argv` with `env` added to this process's environment.
    Child(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
        if (pid_ < 0) Close();
    }
    ~Child() {
        Stop();
        Close();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        return true;
    }
    pid_t pid() const { return pid_; }
    double CpuMs() const { return pid_ > 0 ? ProcessCpuMs(pid_) : 0; }
    Status Memory() const { return pid_ > 0 ? ReadStatus(pid_) : Status{}; }

    // The next line the child writes, waiting at most `seconds`; empty when none came.
    std::string ReadLine(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (out_ >= 0) {
            const size_t eol = buffer_.find('\n');
            if (eol != std::string::npos) {
                std::string line = buffer_.substr(0, eol);
                buffer_.erase(0, eol + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char chunk[256];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) break;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        return "";
    }

    // The bare window's frame count so far (it prints it on SIGUSR1); -1 when it did not answer.
    long Frames() {
        if (pid_ <= 0 || kill(pid_, SIGUSR1) != 0) return -1;
        const std::string line = ReadLine(2);
        if (line.rfind("frames ", 0) != 0) return -1;
        return std::atol(line.c_str() + 7);
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 60 && waitpid(pid_, nullptr, WNOHANG) != pid_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (kill(pid_, 0) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    void Close() {
        if (out_ >= 0) close(out_);
        out_ = -1;
    }
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

}  // namespace benchkit
