#include "picturelib/PictureLibrary.h"

#include <algorithm>
#include <array>

#include "base/Record.h"
#include "picturelib/LittleEndian.h"

namespace kolvar::picturelib {

namespace {

// The largest file taken for a library: the colour library is about 13 MB, and its 63 pictures
// at the largest size and depth a library picture may have (the sketch box at 24 bits) would
// take 17 MB. A larger file is not one of ours: it is refused before a byte of it is read, so
// that neither the list nor a preview waits on it.
constexpr uint64_t kMaxFileBytes = uint64_t{32} << 20;

// The parts of an ELF64 little-endian object the reader uses.
constexpr std::string_view kElfMagic = "\177ELF";
constexpr size_t kElfHeaderBytes = 64;
constexpr size_t kSectionHeaderBytes = 64;
constexpr size_t kSymbolBytes = 24;
constexpr uint32_t kSectionSymtab = 2, kSectionStrtab = 3, kSectionNobits = 8, kSectionDynsym = 11;
constexpr uint16_t kFirstReservedIndex = 0xFF00;

constexpr size_t kRowBytes = 20;
constexpr size_t kNameBuffer = 255;
constexpr uint32_t kLastResourceId = 0xFFFF;

// [offset, offset + size) lies inside a block of `length` bytes (no sum that could wrap).
bool inside(uint64_t offset, uint64_t size, uint64_t length) {
    return offset <= length && size <= length - offset;
}

struct Section {
    uint32_t type = 0;
    uint64_t addr = 0, offset = 0, size = 0, entsize = 0;
    uint32_t link = 0;
};

// The symbols the reader looks for, in the order of the view's members.
constexpr std::array<const char*, 6> kSymbolNames = {"klv_data",    "klv_table",   "klv_au_key",
                                                     "klv_au_text", "klv_version", "klv_language"};

constexpr size_t kLongestName = [] {
    size_t longest = 0;
    for (const char* name : kSymbolNames) longest = std::max(longest, std::char_traits<char>::length(name));
    return longest;
}();

// A file's bytes as the reader looks at them: each look takes the bytes it names, which the
// caller has checked lie inside the file, and counts them, so that what a read costs is told by
// a count that no load of the machine changes (LibraryView::bytesLooked).
class Looker {
public:
    explicit Looker(std::string_view file) : file_(file) {}
    uint64_t size() const { return file_.size(); }
    std::string_view look(uint64_t offset, uint64_t size) {
        looked_ += size;
        return file_.substr(offset, size);
    }
    // A part of the file handed on whole (a symbol's content), not looked at here.
    std::string_view part(uint64_t offset, uint64_t size) const { return file_.substr(offset, size); }
    uint64_t looked() const { return looked_; }

private:
    std::string_view file_;
    uint64_t looked_ = 0;
};

// The string-table bytes from a symbol's name on spell `name` and its terminator.
bool namedAt(std::string_view head, std::string_view name) {
    return head.size() > name.size() && head.substr(0, name.size()) == name && head[name.size()] == '\0';
}

// Finds the named symbols of an object; a symbol whose bytes do not lie inside its section and
// the file stays unfound.
std::array<std::optional<std::string_view>, kSymbolNames.size()> findSymbols(Looker& file) {
    std::array<std::optional<std::string_view>, kSymbolNames.size()> found;
    const uint64_t n = file.size();
    if (n < kElfHeaderBytes) return found;
    const std::string_view header = file.look(0, kElfHeaderBytes);
    if (header.substr(0, kElfMagic.size()) != kElfMagic) return found;
    if (header[4] != 2 || header[5] != 1) return found;  // 64-bit, little-endian
    const uint64_t shoff = le64(header.data() + 0x28);
    const uint16_t shentsize = le16(header.data() + 0x3A);
    const uint16_t shnum = le16(header.data() + 0x3C);
    if (shentsize != kSectionHeaderBytes || shnum == 0 ||
        !inside(shoff, uint64_t{shnum} * kSectionHeaderBytes, n))
        return found;
    std::vector<Section> sections(shnum);
    for (size_t i = 0; i < shnum; ++i) {
        const char* h = file.look(shoff + i * kSectionHeaderBytes, kSectionHeaderBytes).data();
        Section& s = sections[i];
        s.type = le32(h + 4);
        s.addr = le64(h + 16);
        s.offset = le64(h + 24);
        s.size = le64(h + 32);
        s.link = le32(h + 40);
        s.entsize = le64(h + 56);
    }
    // The dynamic symbol table, as the system's loader would see it; else the full one.
    const Section* symtab = nullptr;
    for (uint32_t type : {kSectionDynsym, kSectionSymtab}) {
        for (const Section& s : sections)
            if (s.type == type) {
                symtab = &s;
                break;
            }
        if (symtab) break;
    }
    if (!symtab || symtab->entsize != kSymbolBytes || !inside(symtab->offset, symtab->size, n) ||
        symtab->link >= shnum)
        return found;
    const Section& strtab = sections[symtab->link];
    if (strtab.type != kSectionStrtab || !inside(strtab.offset, strtab.size, n)) return found;

    const uint64_t count = symtab->size / kSymbolBytes;
    for (uint64_t i = 1; i < count; ++i) {
        const char* sym = file.look(symtab->offset + i * kSymbolBytes, kSymbolBytes).data();
        const uint32_t nameAt = le32(sym);
        const uint16_t shndx = le16(sym + 6);
        const uint64_t value = le64(sym + 8), size = le64(sym + 16);
        if (nameAt >= strtab.size) continue;
        // Only the reader's own names matter: a name is compared over at most the longest of
        // them and its terminator, so a string table without terminators costs no more than
        // one without damage.
        const std::string_view head =
            file.look(strtab.offset + nameAt, std::min<uint64_t>(kLongestName + 1, strtab.size - nameAt));
        for (size_t k = 0; k < kSymbolNames.size(); ++k) {
            if (found[k] || !namedAt(head, kSymbolNames[k])) continue;
            if (shndx == 0 || shndx >= kFirstReservedIndex || shndx >= shnum) break;
            const Section& s = sections[shndx];
            if (s.type == kSectionNobits || !inside(s.offset, s.size, n) || value < s.addr ||
                !inside(value - s.addr, size, s.size))
                break;
            found[k] = file.part(s.offset + (value - s.addr), size);
            break;
        }
    }
    return found;
}

std::string cleanName(std::string_view s) {
    // A name is read into a buffer of kNameBuffer characters, the last its terminator: a longer
    // one is cut.
    s = s.substr(0, kNameBuffer - 1);
    const size_t nul = s.find('\0');
    if (nul != std::string_view::npos) s = s.substr(0, nul);
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// A NUL-terminated text inside its symbol; "" when it has no terminator there.
std::string symbolText(const std::optional<std::string_view>& b) {
    if (!b) return {};
    const size_t nul = b->find('\0');
    if (nul == std::string_view::npos) return {};
    return std::string(b->substr(0, nul));
}

bool symbolInt(const std::optional<std::string_view>& b, int32_t& v) {
    if (!b || b->size() < 4) return false;
    v = static_cast<int32_t>(le32(b->data()));
    return true;
}

}  // namespace

LibraryFile readLibrary(const std::string& path) {
    LibraryFile out;
    const PathKind kind = pathKind(path);
    if (kind == PathKind::Missing) return out;
    // A folder, a named pipe, a device, a file far larger than a library: nothing is read. A
    // file that is there but cannot be read (no permission, a read error) is told as such.
    const FileRead read = readFileWithin(path, out.bytes, kMaxFileBytes);
    if (read != FileRead::Ok || out.bytes.empty()) {
        out.bytes.clear();
        out.result = read == FileRead::TooLarge                                  ? ReadResult::TooLarge
                     : read == FileRead::Unreadable && kind == PathKind::Regular ? ReadResult::Unreadable
                                                                                 : ReadResult::Damaged;
        return out;
    }
    out.result = ReadResult::Ok;
    return out;
}

LibraryView::LibraryView(std::string_view bytes) {
    Looker file(bytes);
    const auto s = findSymbols(file);
    data_ = s[0];
    table_ = s[1];
    auKey_ = s[2];
    auText_ = s[3];
    version_ = s[4];
    language_ = s[5];
    // Each id's first row, found once: a reader asking for every picture then pays the table
    // once, not once per picture.
    // Picture ids are resource ids, 16 bits wide; a row with any other id names no picture.
    if (valid()) {
        const uint64_t tableAt = static_cast<uint64_t>(table_->data() - bytes.data());
        for (size_t r = 0; r < table_->size() / kRowBytes; ++r) {
            const char* at = table_->data() + r * kRowBytes;
            const uint32_t id = le32(file.look(tableAt + r * kRowBytes, 4).data());
            if (id > kLastResourceId) continue;
            if (id >= rows_.size()) rows_.resize(id + 1, nullptr);
            if (!rows_[id]) rows_[id] = at;
        }
    }
    bytesLooked_ = file.looked();
}

const char* LibraryView::row(int32_t id) const {
    if (!valid()) return nullptr;
    if (id < 0 || static_cast<size_t>(id) >= rows_.size()) return nullptr;
    return rows_[static_cast<size_t>(id)];
}

std::optional<std::string_view> LibraryView::part(int32_t id, int field) const {
    const char* at = row(id);
    if (!at) return std::nullopt;
    const uint32_t offset = le32(at + 4 * field), size = le32(at + 4 * field + 4);
    if (!inside(offset, size, data_->size())) return std::nullopt;
    return data_->substr(offset, size);
}

bool LibraryView::holds(int32_t id) const {
    return row(id) != nullptr;
}

std::optional<std::string> LibraryView::name(int32_t id) const {
    const auto p = part(id, 1);
    if (!p) return std::nullopt;
    return cleanName(*p);
}

std::optional<std::string> LibraryView::dib(int32_t id) const {
    const auto p = part(id, 3);
    if (!p) return std::nullopt;
    return std::string(*p);
}

std::string LibraryView::au(int32_t key) const {
    int32_t own = 0;
    if (!symbolInt(auKey_, own) || own != key) return {};
    return symbolText(auText_);
}

LibraryInfo LibraryView::info() const {
    LibraryInfo info;
    if (!valid()) return info;
    info.loaded = true;
    info.version = symbolText(version_);
    symbolInt(language_, info.language);
    info.rows = static_cast<int>(table_->size() / kRowBytes);
    return info;
}

std::string libraryPath(const std::string& programDir, Library lib) {
    return programDir + libraryFileName(lib);
}

std::string libraryPathForSource(const std::string& programDir, int32_t source) {
    if (source == 2) return libraryPath(programDir, Library::Colour);
    if (source == 3) return libraryPath(programDir, Library::Mono);
    return {};
}

NameList readNames(const std::string& path, int32_t firstId, int count) {
    const LibraryFile file = readLibrary(path);
    if (file.result == ReadResult::Ok) return readNames(LibraryView(file.bytes), firstId, count);
    NameList list;
    list.result = file.result;
    list.names.resize(count > 0 ? static_cast<size_t>(count) : 0);
    return list;
}

NameList readNames(const LibraryView& lib, int32_t firstId, int count) {
    NameList list;
    list.names.resize(count > 0 ? static_cast<size_t>(count) : 0);
    list.result = lib.valid() ? ReadResult::Ok : ReadResult::Damaged;
    for (int i = 0; i < count; ++i) {
        const auto name = lib.name(firstId + i);
        if (name)
            list.names[static_cast<size_t>(i)] = *name;
        else
            list.result = ReadResult::Damaged;
    }
    return list;
}

PictureRead readPicture(const std::string& path, int32_t id) {
    const LibraryFile file = readLibrary(path);
    if (file.result == ReadResult::Ok) return readPicture(LibraryView(file.bytes), id);
    PictureRead read;
    read.result = file.result;
    return read;
}

PictureRead readPicture(const LibraryView& lib, int32_t id) {
    PictureRead read;
    if (lib.valid() && !lib.holds(id)) {
        read.result = ReadResult::NoSuchId;
        return read;
    }
    const auto dib = lib.dib(id);
    // A picture larger than the sketch box shows is no picture of a library: it is refused before
    // it is decoded.
    const auto header =
        dib ? readDibHeader(reinterpret_cast<const uint8_t*>(dib->data()), dib->size()) : std::nullopt;
    const bool fits = header && header->width <= kSketchBoxWidth && header->height <= kSketchBoxHeight;
    const auto pic = fits ? readDib(*dib) : std::nullopt;
    read.result = pic ? ReadResult::Ok : ReadResult::Damaged;
    if (pic) read.picture = *pic;
    return read;
}

std::string loadDib(const std::string& path, int32_t id) {
    const LibraryFile file = readLibrary(path);
    return LibraryView(file.bytes).dib(id).value_or(std::string());
}

std::string au(const std::string& path, int32_t key) {
    const LibraryFile file = readLibrary(path);
    return LibraryView(file.bytes).au(key);
}

LibraryInfo libraryInfo(const std::string& path) {
    const LibraryFile file = readLibrary(path);
    return LibraryView(file.bytes).info();
}

}  // namespace kolvar::picturelib
