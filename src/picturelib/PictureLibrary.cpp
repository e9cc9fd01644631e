#include "picturelib/PictureLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace kolvar::picturelib {

namespace {

// True when [addr, addr + size) lies inside one loaded segment of the object that holds addr:
// a symbol size that claims more than was mapped is not believed.
bool insideLoadedSegment(const void* addr, size_t size) {
    struct Query {
        uintptr_t begin, size;
        bool inside = false;
    } q{reinterpret_cast<uintptr_t>(addr), size};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* q = static_cast<Query*>(data);
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD) continue;
                const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                const uintptr_t end = start + ph.p_memsz;
                if (q->begin < start || q->begin >= end) continue;
                q->inside = q->size <= end - q->begin;
                return 1;
            }
            return 0;
        },
        &q);
    return q.inside;
}

// One data symbol of a loaded library with its size from the symbol table.
struct Block {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// A library loaded for the length of one call.
class Loaded {
public:
    explicit Loaded(const std::string& path) {
        if (!path.empty()) handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~Loaded() {
        if (handle_) dlclose(handle_);
    }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    bool ok() const { return handle_ != nullptr; }

    // The symbol and its size as the object's symbol table records it; empty when missing.
    Block symbol(const char* name) const {
        if (!handle_) return {};
        void* addr = dlsym(handle_, name);
        if (!addr) return {};
        Dl_info info{};
        void* extra = nullptr;
        if (dladdr1(addr, &info, &extra, RTLD_DL_SYMENT) == 0 || !extra || info.dli_saddr != addr ||
            !info.dli_sname || std::strcmp(info.dli_sname, name) != 0)
            return {};
        const auto* sym = static_cast<const ElfW(Sym)*>(extra);
        const auto size = static_cast<size_t>(sym->st_size);
        if (!insideLoadedSegment(addr, size)) return {};
        return {static_cast<const uint8_t*>(addr), size};
    }

    // The table rows and the data block they point into.
    bool table(Block& rows, Block& data) const {
        rows = symbol("klv_table");
        data = symbol("klv_data");
        return rows.data && data.data;
    }

private:
    void* handle_ = nullptr;
};

constexpr size_t kRowBytes = 20;

uint32_t rowField(const Block& rows, size_t row, int field) {
    uint32_t v;
    std::memcpy(&v, rows.data + row * kRowBytes + 4 * field, 4);
    return v;
}

// The bytes of an id's name (part 1) or bitmap (part 3), when the row lies inside the data.
std::string copyPart(const Loaded& lib, int32_t id, int part) {
    Block rows, data;
    if (!lib.table(rows, data)) return {};
    for (size_t r = 0; r < rows.size / kRowBytes; ++r) {
        if (static_cast<int32_t>(rowField(rows, r, 0)) != id) continue;
        const size_t offset = rowField(rows, r, part), size = rowField(rows, r, part + 1);
        if (offset > data.size || size > data.size - offset) return {};
        return std::string(reinterpret_cast<const char*>(data.data + offset), size);
    }
    return {};
}

std::string cleanName(std::string s) {
    const size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A NUL-terminated text inside its symbol; "" when it has no terminator there.
std::string symbolText(const Block& b) {
    if (!b.data) return {};
    const void* nul = std::memchr(b.data, '\0', b.size);
    if (!nul) return {};
    return std::string(reinterpret_cast<const char*>(b.data));
}

bool symbolInt(const Block& b, int32_t& v) {
    if (!b.data || b.size < 4) return false;
    std::memcpy(&v, b.data, 4);
    return true;
}

}  // namespace

std::string libraryPath(const std::string& programDir, Library lib) {
    return programDir + libraryFileName(lib);
}

std::string libraryPathForSource(const std::string& programDir, int32_t source) {
    if (source == 2) return libraryPath(programDir, Library::Colour);
    if (source == 3) return libraryPath(programDir, Library::Mono);
    return {};
}

std::vector<std::string> loadNames(const std::string& path, int32_t firstId, int count) {
    std::vector<std::string> names(count > 0 ? static_cast<size_t>(count) : 0);
    Loaded lib(path);
    if (!lib.ok()) return names;
    for (int i = 0; i < count; ++i) names[static_cast<size_t>(i)] = cleanName(copyPart(lib, firstId + i, 1));
    return names;
}

std::string loadName(const std::string& path, int32_t id) {
    return loadNames(path, id, 1).front();
}

std::string loadDib(const std::string& path, int32_t id) {
    Loaded lib(path);
    return copyPart(lib, id, 3);
}

Picture loadPicture(const std::string& path, int32_t id) {
    const std::string bytes = loadDib(path, id);
    if (bytes.empty()) return {};
    auto pic = readDib(bytes);
    return pic ? *pic : Picture{};
}

std::string au(const std::string& path, int32_t key) {
    Loaded lib(path);
    int32_t own = 0;
    if (!symbolInt(lib.symbol("klv_au_key"), own) || own != key) return {};
    return symbolText(lib.symbol("klv_au_text"));
}

LibraryInfo libraryInfo(const std::string& path) {
    LibraryInfo info;
    Loaded lib(path);
    if (!lib.ok()) return info;
    info.loaded = true;
    info.version = symbolText(lib.symbol("klv_version"));
    symbolInt(lib.symbol("klv_language"), info.language);
    info.rows = static_cast<int>(lib.symbol("klv_table").size / kRowBytes);
    return info;
}

}  // namespace kolvar::picturelib
