// Runs the real pulpora binary in control mode and talks the line protocol to it.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

class ControlProcess {
public:
    // fileSizeLimit > 0: no file the game writes may grow past that many bytes, as on a
    // disk that is full.
    explicit ControlProcess(std::vector<std::string> args, long fileSizeLimit = 0);
    ~ControlProcess();
    ControlProcess(const ControlProcess&) = delete;
    ControlProcess& operator=(const ControlProcess&) = delete;

    // Sends one command and returns its answer line (without the newline); "" on EOF or
    // after 120 s without an answer.
    std::string Send(const std::string& command);
    // Sends a command that must answer "ok..."; returns the text after "ok " (or "").
    std::string Ok(const std::string& command);
    // Closes stdin and waits for the exit status. A delayed call of an unknown operation
    // reported on stderr meanwhile fails the test.
    int Finish();
    const std::string& stderrText();

private:
    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string buffer_, errText_;
    bool finished_ = false;
    int status_ = -1;
};

// Checks each key's value as `get` answers it, quits, and checks them again in a new game
// on the same save: what play left behind must survive a restart.
void ExpectKeptAcrossRestart(ControlProcess& p, const std::string& save,
                             const std::map<std::string, std::string>& expected);

using testsupport::TempDir;
