/*
 * Loads a whole file into a string after opening it and checking type and size on the open
 * descriptor, so the checks apply to the very file that is read, even if the path is replaced
 * meanwhile. Each refusal goes through one helper that fills in the error and empties the output.
 */
#include "runtime/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

namespace {

// Rounds up, so a limit of 1.5 MB reads as "2 MB" and a few bytes as "1 MB", not "0 MB".
std::string Megabytes(std::size_t bytes) {
    return std::to_string((bytes + (std::size_t{1} << 20) - 1) >> 20) + " MB";
}

}  // namespace

FileRead ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& out,
                       std::string* error) {
    out.clear();
    auto refuse = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        out.clear();
        return FileRead::Refused;
    };
    // Non-blocking, so that opening a FIFO never waits for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
        return refuse(std::string("cannot be read: ") + std::strerror(errno));
    }
    // Closes the descriptor on every return below, early refusals included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return refuse("is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return refuse("is not a regular file");
    if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > maxBytes) {
        return refuse("is larger than " + Megabytes(maxBytes));
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // A read may deliver less than asked, so it continues from done; bytes appended after the size
    // check are not read.
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;  // shrank meanwhile
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return FileRead::Ok;
}

}  // namespace rt
