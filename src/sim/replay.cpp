/*
 * Plays a recorded run in a separate game process and compares the answers with the record. The
 * whole record is read first to collect its milestones; then the game is started on a scratch save
 * with pipes on its standard input and output. Lines go out one at a time, each waiting for its
 * answer: commands drive the game and add to a frame count, check lines become get requests, and
 * the next pending milestone is polled after each command. A game that ends early or refuses a
 * command stops the replay with an error, while differing values are only counted.
 */
#include "sim/replay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "sim/scratch_dir.h"

extern char** environ;

namespace sim {

namespace {

// The game under the protocol: one line in, one answer line out.
class Child {
public:
    bool Start(const std::string& game, const std::string& save, std::uint64_t seed, std::string& why) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            why = "cannot make a pipe";
            return false;
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 0, 0);
        // The child drops its copies of all four pipe ends once 0 and 1 are in place. If it kept
        // in[1], it would hold its own input open and never see the end of it.
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
        std::string seedText = std::to_string(seed);
        std::vector<std::string> args = {game, "--headless", "--control", "--save", save, "--seed", seedText};
        std::vector<char*> argv;
        // These pointers lead into the strings of args, so args must not change until the spawn
        // has returned.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, game.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        // With out[1] still open here, a read would wait forever after the game has gone instead
        // of reaching end of file.
        close(in[0]);
        close(out[1]);
        if (rc != 0) {
            close(in[1]);
            close(out[0]);
            why = "cannot start " + game;
            return false;
        }
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
        return to_ && from_;
    }
    ~Child() {
        // Closing the pipes comes before the wait: the end of its input is what tells a game that
        // got no quit that nothing more will come.
        if (to_) fclose(to_);
        if (from_) fclose(from_);
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    // False when the game ended before answering.
    bool Ask(const std::string& line, std::string& answer) {
        // The stream to a pipe is buffered, so without the flush the line could stay here while
        // both sides wait for each other.
        if (std::fputs((line + "\n").c_str(), to_) < 0 || std::fflush(to_) != 0) return false;
        answer.clear();
        for (int c; (c = std::fgetc(from_)) != EOF;) {
            if (c == '\n') return true;
            answer += static_cast<char>(c);
        }
        return false;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// Frames a command advances the game by; other commands, such as set, count as 0. "load 1",
// "frames 30" and "tap" together make 1 + 30 + 2 = 33.
long FramesOf(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    if (cmd == "tap") return 2;
    if (cmd == "drag") return 38;
    if (cmd == "load" || cmd == "touch") return 1;
    if (cmd == "frames") {
        long n = 0;
        in >> n;
        return n;
    }
    return 0;
}

int IntAnswer(const std::string& answer) {
    // "ok int 42"
    const std::string head = "ok int ";
    // An answer of another form reads as 0, so it matches a check that wants 0.
    if (answer.rfind(head, 0) != 0) return 0;
    return std::atoi(answer.c_str() + head.size());
}

}  // namespace

ReplayResult Replay(const std::string& game, const std::string& recordFile, std::uint64_t seed) {
    ReplayResult r;
    std::ifstream in(recordFile);
    if (!in) {
        r.error = "cannot read " + recordFile;
        return r;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        std::istringstream words(line);
        std::string tag, key;
        int value = 0;
        long frame = 0;
        if (words >> tag && tag == "#milestone" && words >> key >> value >> frame)
            r.milestones.push_back({key, value, frame});
    }
    // Writing to a game that has ended would otherwise kill this process; now the write fails and
    // Ask returns false. The setting is process-wide and stays after the return.
    signal(SIGPIPE, SIG_IGN);
    // A new save of its own: never the player's.
    ScratchDir dir;
    if (dir.path().empty()) {
        r.error = "no room for a save in the temporary folder";
        return r;
    }
    // Declared after dir and so destroyed before it: the game has been waited for by the time the
    // scratch folder object goes.
    Child child;
    if (!child.Start(game, (dir.path() / "replay.db").string(), seed, r.error)) return r;
    long frames = 0;
    size_t next = 0;  // the next milestone to look for
    std::string answer;
    for (const std::string& line : lines) {
        if (line.rfind("#milestone", 0) == 0) continue;
        if (line.rfind("#check ", 0) == 0) {
            std::istringstream words(line.substr(7));
            std::string key;
            int want = 0;
            words >> key >> want;
            if (!child.Ask("get " + key, answer)) {
                r.error = "the game ended early";
                return r;
            }
            ++r.checks;
            if (IntAnswer(answer) != want) {
                if (r.mismatches++ == 0)
                    r.firstMismatch = "at frame " + std::to_string(frames) + ": " + key + " is " + answer +
                                      " through the protocol, " + std::to_string(want) + " in the simulator";
            }
            continue;
        }
        if (!child.Ask(line, answer)) {
            r.error = "the game ended early, at: " + line;
            return r;
        }
        if (answer.rfind("ok", 0) != 0) {
            r.error = "'" + line + "' answered " + answer + " at frame " + std::to_string(frames) +
                      (r.mismatches ? "; before that, " + r.firstMismatch : "");
            return r;
        }
        frames += FramesOf(line);
        // Every milestone reached by now, in the order the simulator saw them.
        while (next < r.milestones.size()) {
            // Only the first pending milestone is asked for, so later ones wait behind it. A
            // higher value counts too: level 3 also satisfies level 2. The frame noted is the
            // count after the whole command, so a level gained midway through "frames 30" sent at
            // 100 is noted as 130.
            ReplayMilestone& m = r.milestones[next];
            if (!child.Ask("get " + m.key, answer)) break;
            if (IntAnswer(answer) < m.value) break;
            m.protocolFrame = frames;
            ++next;
        }
    }
    child.Ask("quit", answer);
    return r;
}

}  // namespace sim
