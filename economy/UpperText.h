#pragma once
// Upper case of UTF-8 text in the scripts of the app's languages (Latin with its accents,
// Vietnamese, Cyrillic); other characters pass unchanged.
#include <string>
#include <string_view>

std::string UpperText(std::string_view text);
