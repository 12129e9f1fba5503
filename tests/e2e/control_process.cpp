/*
 * Starts the game as a child process with pipes for its input, output and error text, and drives
 * it one line at a time. Send writes a command and collects output up to a newline, keeping
 * anything after it for the next call; Ok adds a check of the answer. Error text is gathered in
 * one string along the way, so that a full pipe does not hold the game up. Finish ends the input,
 * waits for the exit and keeps the status, while the destructor kills a game that was not
 * finished.
 */
#include "control_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

ControlProcess::ControlProcess(std::vector<std::string> args, long fileSizeLimit) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe)) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // After dup2 the child needs none of the six. A leftover copy of the input's write end
        // would keep the child from ever seeing the end of its own input.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        if (fileSizeLimit > 0) {
            // Both the limit and the ignored signal outlast execv, so they hold for the game
            // itself.
            rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
        }
        std::vector<char*> argv;
        std::string bin = PULPORA_BINARY;
        argv.push_back(bin.data());
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves the test program's exit handlers and copied
        // output buffers alone.
        _exit(127);
    }
    // The parent drops the child's ends, or reading the output would not report an end after the
    // game has gone.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    err_ = errPipe[0];
    // Writing to a game that has exited then fails and Send returns an empty answer, where the
    // signal would end the whole test run.
    signal(SIGPIPE, SIG_IGN);
}

ControlProcess::~ControlProcess() {
    if (!finished_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_})
        if (fd >= 0) close(fd);
}

std::string ControlProcess::Send(const std::string& command) {
    std::string line = command + "\n";
    if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
    while (true) {
        auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string answer = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return answer;
        }
        // Stderr is read as it comes too: a full pipe would stop the game mid-command.
        pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (poll(p, 2, 120000) <= 0) return "";
        char buf[4096];
        if (p[1].revents & POLLIN) {
            ssize_t n = read(err_, buf, sizeof buf);
            if (n > 0) errText_.append(buf, static_cast<size_t>(n));
        }
        // When only error text came, the loop goes back to waiting. A hangup is let through to
        // read, which returns 0 at the end and gives the empty answer.
        if (!(p[0].revents & (POLLIN | POLLHUP))) continue;
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) return "";
        buffer_.append(buf, static_cast<size_t>(n));
    }
}

std::string ControlProcess::Ok(const std::string& command) {
    std::string a = Send(command);
    // The answer must be ok alone or ok and a space, so a word that merely begins with ok fails.
    // From "ok 3" the caller gets "3".
    EXPECT_TRUE(a == "ok" || a.rfind("ok ", 0) == 0) << command << " -> " << a;
    return a.size() > 3 ? a.substr(3) : "";
}

int ControlProcess::Finish() {
    // The process can be waited for once, so a second call returns the stored status.
    if (finished_) return status_;
    close(in_);
    in_ = -1;
    // Drain stderr while waiting, then look for what the game says only there.
    int st = 0;
    while (waitpid(pid_, &st, WNOHANG) == 0) {
        pollfd p{err_, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[4096];
            ssize_t n = read(err_, buf, sizeof buf);
            if (n > 0) errText_.append(buf, static_cast<size_t>(n));
        }
    }
    // Picks up what was still in the pipe when the game exited.
    stderrText();
    finished_ = true;
    // A game ended by a signal gives 128 plus its number, as in a shell: signal 9 becomes 137.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    EXPECT_EQ(errText_.find("unknown operation"), std::string::npos) << errText_;
    return status_;
}

const std::string& ControlProcess::stderrText() {
    char buf[4096];
    pollfd p{err_, POLLIN, 0};
    // A timeout of zero takes what is already there and does not wait for more.
    while (poll(&p, 1, 0) > 0) {
        ssize_t n = read(err_, buf, sizeof buf);
        if (n <= 0) break;
        errText_.append(buf, static_cast<size_t>(n));
    }
    return errText_;
}

void ExpectKeptAcrossRestart(ControlProcess& p, const std::string& save,
                             const std::map<std::string, std::string>& expected) {
    for (auto& [key, value] : expected) EXPECT_EQ(p.Ok("get " + key), value) << key;
    p.Send("quit");
    EXPECT_EQ(p.Finish(), 0);
    // The second game starts after the first has exited, so it reads the save as the first one
    // left it.
    ControlProcess again({"--headless", "--control", "--save", save});
    for (auto& [key, value] : expected) EXPECT_EQ(again.Ok("get " + key), value) << key << " after a restart";
    again.Send("quit");
    EXPECT_EQ(again.Finish(), 0);
}
