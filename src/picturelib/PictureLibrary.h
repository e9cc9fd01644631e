// The reader of the picture libraries. A library is an ELF shared object that holds only data:
// a block of names and bitmaps (klv_data), a table of id, name offset, name size, bitmap offset and
// bitmap size into that block (klv_table, five unsigned 32-bit numbers a row), the identification
// key and text (klv_au_key, klv_au_text), the version text (klv_version) and the language id
// (klv_language).
//
// The library is read as a data file, never loaded: the reader takes the file's bytes, finds the
// symbol table through the ELF64 header and the section headers, and copies out what the symbols
// name. Nothing in the file runs, whatever it carries. Every offset and size the file states (the
// section headers, the symbol table and its string table, each symbol's place in its section,
// every row of the table) is checked against the bytes present before it is used, so a damaged,
// truncated or foreign file gives empty names and pictures and the reader says so, never a read
// past the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picturelib/Dib.h"
#include "picturelib/PictureCatalog.h"

namespace kolvar::picturelib {

// The path of a library in the program folder (which ends with "/").
std::string libraryPath(const std::string& programDir, Library lib);
// The library of a sketch source: 2 colour, 3 monochrome; "" for any other source.
std::string libraryPathForSource(const std::string& programDir, int32_t source);

// What a read found: everything asked for, no file at all, a file that is not a picture library
// or whose table or bitmaps do not hold together, a sound library without the id asked for, a
// file far larger than any picture library (not read), or a file that is there but cannot be
// read (no permission, a read error).
enum class ReadResult { Ok, Missing, Damaged, NoSuchId, TooLarge, Unreadable };

struct LibraryInfo {
    bool loaded = false;   // the file is a picture library with its table and data
    std::string version;   // "1.00"
    int32_t language = 0;  // 2052, Chinese (PRC)
    int rows = 0;          // rows of the table
};

// One library's bytes as the reader sees them. The bytes are not copied: they must outlive the
// view. A view of bytes that are no picture library answers like a missing library.
class LibraryView {
public:
    explicit LibraryView(std::string_view bytes);
    // A view of bytes that die at the end of the statement would point nowhere.
    explicit LibraryView(std::string&&) = delete;

    // The object has a table and a data block that lie inside the file.
    bool valid() const { return table_.has_value() && data_.has_value(); }
    // The name of an id, read into 255 characters (a longer one is cut to 254), cut at its first
    // NUL and stripped of blanks at both ends; nothing when the library lacks the id or its row
    // reaches past the data.
    std::optional<std::string> name(int32_t id) const;
    // The stored bitmap of an id, byte for byte; nothing as for a name.
    std::optional<std::string> dib(int32_t id) const;
    // The table has a row for the id.
    bool holds(int32_t id) const;
    // The identification text for its one key, "" for every other key.
    std::string au(int32_t key) const;
    LibraryInfo info() const;
    // The bytes of the file the view looked at to find its symbols and the rows of its table (a
    // byte looked at twice counts twice): what taking the file cost, in a measure that grows with
    // the work and that no load of the machine changes.
    uint64_t bytesLooked() const { return bytesLooked_; }

private:
    // The table row of an id (its first byte), nullptr when there is none.
    const char* row(int32_t id) const;
    std::optional<std::string_view> part(int32_t id, int field) const;

    std::optional<std::string_view> data_, table_, auKey_, auText_, version_, language_;
    std::vector<const char*> rows_;  // id -> its first table row, nullptr for none
    uint64_t bytesLooked_ = 0;
};

// A library file's bytes, read whole once, and what the read found: Ok, Missing when there is no
// file, Damaged when the file cannot be taken (a folder, an empty file), TooLarge for one far
// larger than a library (32 MB), Unreadable for a file whose bytes cannot be read. Whether the bytes are a
// picture library is the view's to say.
struct LibraryFile {
    ReadResult result = ReadResult::Missing;
    std::string bytes;
};
LibraryFile readLibrary(const std::string& path);

// The names of ids firstId .. firstId + count - 1, read in one pass; an id the library lacks (or
// the whole list, when the library cannot be read) gives "". The result is Ok only when every id
// of the range has its name. Over a view the bytes are read already: a view that is no picture
// library is Damaged.
struct NameList {
    ReadResult result = ReadResult::Missing;
    std::vector<std::string> names;
};
NameList readNames(const std::string& path, int32_t firstId, int count);
NameList readNames(const LibraryView& lib, int32_t firstId, int count);

// A picture decoded; Ok only when the library holds the id and its bitmap is readable and no
// larger than the sketch box (kSketchBoxWidth x kSketchBoxHeight; a larger one is Damaged and
// never decoded), NoSuchId when a sound library has no row for the id.
struct PictureRead {
    ReadResult result = ReadResult::Missing;
    Picture picture;
};
PictureRead readPicture(const std::string& path, int32_t id);
PictureRead readPicture(const LibraryView& lib, int32_t id);

// The stored bitmap of an id, byte for byte; "" when the library or the id is missing.
std::string loadDib(const std::string& path, int32_t id);

// The identification text for its one key, "" for every other key (and for a missing library).
std::string au(const std::string& path, int32_t key);

LibraryInfo libraryInfo(const std::string& path);

}  // namespace kolvar::picturelib
