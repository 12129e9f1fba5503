// Reading outside files within limits, and writing files under a temporary name that is
// then renamed into place.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Creates a new, empty file beside `target` under a name nobody else can have chosen in
// advance (`target` + `mark` + six random characters), exclusively: a link or a file
// planted there fails the creation instead of being followed or reused. Returns its open
// descriptor and sets `temp`; -1 with `error` set when it cannot be made.
int CreateTempBeside(const std::string& target, const char* mark, std::string& temp, std::string& error);

// Reads a whole file that is a regular file of at most `maxBytes` (a link to one is
// fine); a device, a pipe, a folder or a larger file is refused with `error` set, without
// reading it. Never blocks on a pipe.
bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace platform
