/*
 * Wraps POSIX calls to create a temporary file and to read a whole file under a size limit. Both
 * report failure through a return value and an error text, and neither leaves a partial result in
 * its output.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

int CreateTempBeside(const std::string& target, const char* mark, std::string& temp, std::string& error) {
    // mkostemp replaces the six X characters in place, so the name must be a writable buffer.
    std::string name = target + mark + "XXXXXX";
    // mkostemp opens with O_CREAT | O_EXCL, which never follows a link at the name.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write " + target + ": " + std::strerror(errno);
        return -1;
    }
    temp = std::move(name);
    // The caller now owns the descriptor and must close it.
    return fd;
}

bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. The kind and size are
    // then checked on the descriptor itself, so they belong to the very file that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    // The file may still grow while it is read: never more than the limit.
    char chunk[16384];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
        } else {
            out.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

}  // namespace platform
