// Files the game writes under a temporary name and then renames into place.
#pragma once
#include <string>

namespace platform {

// Creates a new, empty file beside `target` under a name nobody else can have chosen in
// advance (`target` + `mark` + six random characters), exclusively: a link or a file
// planted there fails the creation instead of being followed or reused. Returns its open
// descriptor and sets `temp`; -1 with `error` set when it cannot be made.
int CreateTempBeside(const std::string& target, const char* mark, std::string& temp, std::string& error);

}  // namespace platform
