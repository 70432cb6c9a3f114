#pragma once
// One HTTP (or file://) request as the client sends it.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace rt {

struct HttpRequest {
    std::string method = "GET";  // GET, HEAD, POST, PUT, PATCH, DELETE
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;              // sent for POST, PUT and PATCH
    std::string outputFile;        // when set, a 2xx body replaces this file instead of being kept
    long connectTimeoutMs = 0;     // 0: the client's setting
    long totalTimeoutMs = 0;       // 0: the client's setting
    std::size_t maxBodyBytes = 0;  // 0: the client's setting; counted after decompression
    bool bodyAsBytes = false;      // the body goes to HttpOutcome::bytes instead of the text
};

}  // namespace rt
