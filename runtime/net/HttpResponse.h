#pragma once
// What came back: the status (0 for file:// reads), the headers and the body.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

struct HttpResponse {
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;

    // The value of the first header of that name (any case), or empty.
    std::string Header(std::string_view name) const;
};

}  // namespace rt
