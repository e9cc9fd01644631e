// Remark files (*.Dsc): the whole text of one remark box in code page 936, nothing before or
// after it. Texts are UTF-8 here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Gbk.h"
#include "base/Record.h"

namespace kolvar {

// The most a remark file holds: the design keeps a remark as one text of at most this many bytes.
inline constexpr size_t kMaxRemarkBytes = 65535;

// Whether a remark (UTF-8, "\r\n" line breaks, as a file holds it) fits in a design file and a
// remark file whole. The remark boxes take no more; a save of a remark that does not fit (one
// read with bare line feeds, which the box writes as "\r\n") is refused and told, never cut.
inline bool remarkFits(std::string_view text) {
    return gbkLength(text) <= kMaxRemarkBytes;
}

// The file's text, or nothing when it cannot be read or holds more than kMaxRemarkBytes (a
// larger file is not read at all). `why`, when given, says which (FileRead::TooLarge).
std::optional<std::string> readRemarkFile(const std::string& path, FileRead* why = nullptr);
// Replaces the file with the text, or makes it (saveFile): anything but Written leaves what
// stands at the path as it was.
FileSave writeRemarkFile(const std::string& path, const std::string& text);

}  // namespace kolvar
