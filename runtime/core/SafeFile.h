#pragma once
// Reading data files that anyone may have replaced: only a regular file (also through a link)
// of a sane size is read. A directory, a FIFO or a device is refused without blocking, and a
// file over the limit is refused before it is read.
#include <cstddef>
#include <string>

namespace rt {

enum class FileRead { Ok, Missing, Refused };

// The whole file into out when it is a regular file of at most maxBytes; otherwise out is
// empty and error says why (for Refused; Missing leaves error empty).
FileRead ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& out,
                       std::string* error = nullptr);

}  // namespace rt
