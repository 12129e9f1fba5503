#pragma once

namespace pulpora {

// Parses the command line and runs the game; returns the process exit status.
int RunApp(int argc, char** argv);

}  // namespace pulpora
