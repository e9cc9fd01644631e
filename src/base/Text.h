// Text rules: UTF-8 in memory, exact comparison, Trim of blanks (U+0020) only, lengths and
// positions in UTF-16 units where the system counts characters.
#pragma once

#include <string>
#include <string_view>

namespace kolvar {

std::string Trim(std::string_view s);  // blanks only, both ends
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Length in UTF-16 code units (a Chinese character counts 1).
size_t Len(std::string_view utf8);
// Left / Mid / Right in UTF-16 units; positions out of range give what is there.
std::string Left(std::string_view utf8, size_t count);
std::string Right(std::string_view utf8, size_t count);
std::string Mid(std::string_view utf8, size_t start1, size_t count = std::string::npos);  // 1-based
// 1-based position of needle in haystack at or after start1 (in UTF-16 units), 0 when absent.
size_t InStr(std::string_view haystack, std::string_view needle, size_t start1 = 1);

// Code points of a UTF-8 text (invalid bytes become U+FFFD), and back.
std::u32string toCodePoints(std::string_view utf8);
std::string fromCodePoints(std::u32string_view cps);

}  // namespace kolvar
