// The line protocol that drives a headless game: one command per line in, exactly one
// answer line out ("ok", "ok <value>" or "error <reason>"). Each command is one function
// in a table, registered by name with its usage line.
#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/session.h"

namespace pulpora {

// What a command returns; the table turns it into the one answer line.
struct Answer {
    bool ok = true;
    std::string text;  // the value after "ok", or the reason after "error"
    static Answer Ok(std::string value = "") { return {true, std::move(value)}; }
    static Answer Error(std::string reason) { return {false, std::move(reason)}; }
};

// One call of a command: the session, the words after the command's name, and the line.
struct CommandCall {
    Session& session;
    std::vector<std::string> args;
    std::string line;
    bool quit = false;
    // The line from argument `index` on, as typed: inner spaces and tabs are kept.
    std::string RestFrom(std::size_t index) const;
};

using CommandHandler = std::function<Answer(CommandCall&)>;

class CommandTable {
public:
    // `usage` is the whole call, e.g. "drag <path> <path>". Between minArgs and maxArgs
    // words may follow the name (maxArgs -1: any number); other calls answer the usage.
    void Add(const std::string& name, std::string usage, int minArgs, int maxArgs, CommandHandler handler);
    // Runs one line; sets quit for a command that ends the session.
    std::string Execute(Session& session, const std::string& line, bool& quit) const;
    std::vector<std::string> Names() const;
    // The usage line of a command; empty for one the table does not have.
    std::string Usage(const std::string& name) const;

private:
    struct Command {
        std::string usage;
        int minArgs, maxArgs;
        CommandHandler handler;
    };
    std::map<std::string, Command> commands_;
};

// The game's commands. A subsystem with commands of its own adds them here through one
// Add...Commands(CommandTable&) function of its own.
const CommandTable& GameCommands();
void AddCoreCommands(CommandTable& table);
// links and locale: what the headless device opened and what it reports as its language.
void AddDeviceCommands(CommandTable& table);

// Runs one command of GameCommands(). Sets quit for "quit".
std::string Execute(Session& session, const std::string& line, bool& quit);
// Reads commands until end of input or "quit"; returns the exit status.
// No command needs a line this long; a longer one is answered with one short error.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
int RunControl(Session& session, std::istream& in, std::ostream& out);

// Keeps an answer on one line and valid UTF-8: CR, LF and backslash as "\r", "\n" and
// "\\"; NUL and every byte that is not part of valid UTF-8 as "\xHH".
std::string EscapeLine(const std::string& text);
// Spaces and tabs separate the words of a command.
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace pulpora
