// Remark files (*.Dsc): the whole text of one remark box in code page 936, nothing before or
// after it. Texts are UTF-8 here.
#pragma once

#include <optional>
#include <string>

namespace kolvar {

// The file's text, or nothing when it cannot be read.
std::optional<std::string> readRemarkFile(const std::string& path);
// Replaces the file with the text, atomically: a write that fails (false) leaves the old file
// as it was.
bool writeRemarkFile(const std::string& path, const std::string& text);

}  // namespace kolvar
