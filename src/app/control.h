// The line protocol that drives a headless game: one command per line in, exactly one
// answer line out ("ok", "ok <value>" or "error <reason>").
#pragma once
#include <iosfwd>
#include <string>

#include "app/session.h"

namespace pulpora {

// Runs one command. Sets quit for "quit".
std::string Execute(Session& session, const std::string& line, bool& quit);
// Reads commands until end of input or "quit"; returns the exit status.
int RunControl(Session& session, std::istream& in, std::ostream& out);

// "\r", "\n" and "\\" written as escapes so an answer stays on one line.
std::string EscapeLine(const std::string& text);

}  // namespace pulpora
