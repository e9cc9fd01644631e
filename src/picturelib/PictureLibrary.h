// The reader of the picture libraries. A library is an ELF shared object that holds only data:
// a block of names and bitmaps (klv_data), a table of id, name offset, name size, bitmap offset and
// bitmap size into that block (klv_table, five unsigned 32-bit numbers a row), the identification
// key and text (klv_au_key, klv_au_text), the version text (klv_version) and the language id
// (klv_language). Every call loads the library (RTLD_NOW | RTLD_LOCAL), copies what it needs out
// of those symbols and unloads it again before it returns; nothing in the library is called.
//
// The sizes of klv_data and klv_table are taken from the object's symbol table (and believed only
// as far as the object was mapped), and every row of the table is checked against them: a missing library, a
// missing id or a row that reaches past the data gives an empty name or picture, never a read past the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picturelib/Dib.h"
#include "picturelib/PictureCatalog.h"

namespace kolvar::picturelib {

// The path of a library in the program folder (which ends with "/").
std::string libraryPath(const std::string& programDir, Library lib);
// The library of a sketch source: 2 colour, 3 monochrome; "" for any other source.
std::string libraryPathForSource(const std::string& programDir, int32_t source);

// The names of ids firstId .. firstId + count - 1, read in one load; an id the library lacks
// (or the whole list, when the library cannot be loaded) gives "". Names are cut at their
// first NUL and stripped of blanks at both ends.
std::vector<std::string> loadNames(const std::string& path, int32_t firstId, int count);
std::string loadName(const std::string& path, int32_t id);

// The stored bitmap of an id, byte for byte; "" when the library or the id is missing.
std::string loadDib(const std::string& path, int32_t id);
// The bitmap decoded; an empty picture when missing or not readable.
Picture loadPicture(const std::string& path, int32_t id);

// The identification text for its one key, "" for every other key (and for a missing library).
std::string au(const std::string& path, int32_t key);

struct LibraryInfo {
    bool loaded = false;
    std::string version;   // "1.00"
    int32_t language = 0;  // 2052, Chinese (PRC)
    int rows = 0;          // rows of the table
};
LibraryInfo libraryInfo(const std::string& path);

}  // namespace kolvar::picturelib
