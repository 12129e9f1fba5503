#include "platform/exclusive_file.h"

#include <fcntl.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace platform {

int CreateTempBeside(const std::string& target, const char* mark, std::string& temp, std::string& error) {
    std::string name = target + mark + "XXXXXX";
    // mkostemp opens with O_CREAT | O_EXCL, which never follows a link at the name.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write " + target + ": " + std::strerror(errno);
        return -1;
    }
    temp = std::move(name);
    return fd;
}

}  // namespace platform
