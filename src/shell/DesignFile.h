// Design files (*.Vqd): one DesignRecord image from byte 0, no header, version or check.
// Variable texts are a 2-byte byte count and their code-page-936 bytes; with every variable
// text empty the image is kDesignImageBytes long. Reserved fields, texts included, are
// copied as the file holds them, so a file that is read and saved again keeps their bytes.
#pragma once

#include <string>
#include <string_view>

#include "record/DesignRecord.h"

namespace kolvar {

inline constexpr size_t kDesignImageBytes = 4674;

// The file image of a record. A text whose code-page-936 image exceeds 65,535 bytes is cut at
// a character boundary to fit its count.
std::string encodeDesign(const DesignRecord& record);

// Reads an image into `record`. The image is decoded into a fresh record first; when the
// bytes end before the record does (or a text count runs past the end) nothing is changed
// and false is returned. Bytes after the record are ignored.
bool decodeDesign(std::string_view bytes, DesignRecord& record);

// Writes the image over the file at `path`, atomically: either the whole new file is there
// or the old one is left as it was. False when the file cannot be written.
bool writeDesignFile(const std::string& path, const DesignRecord& record);

// Reads a design file into `record`. False, with `record` untouched, when the file cannot be
// read or is shorter than its record.
bool readDesignFile(const std::string& path, DesignRecord& record);

}  // namespace kolvar
