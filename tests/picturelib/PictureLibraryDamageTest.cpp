// The reader on files that are not what they claim: the staged libraries read exactly the bitmaps
// that mkpictures drew; damaged, truncated and foreign files give empty names and pictures and
// the verdict Damaged, never a crash or a read past the end; a seeded run of random byte flips and
// cuts of a real library must finish cleanly; and a shared object with a constructor, put in a
// library's place, is read without its code running.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "picturelib/PictureLibrary.h"
#include "support/TestSupport.h"

namespace kolvar::picturelib {
namespace {

namespace fs = std::filesystem;

std::string staged(Library lib) {
    return libraryPath(test::stagedProgramDir().string() + "/", lib);
}

TEST(PictureLibraryFile, StagedLibrariesGiveTheBitmapsMkpicturesDrew) {
    for (Library lib : {Library::Colour, Library::Mono}) {
        const std::string base = lib == Library::Colour ? "KLVC" : "KLVBW";
        const NameList names = readNames(staged(lib), kFirstId, pictureCount(lib));
        EXPECT_EQ(names.result, ReadResult::Ok);
        for (int id = kFirstId; id < kFirstId + pictureCount(lib); ++id) {
            SCOPED_TRACE(testing::Message() << base << " id " << id);
            const std::string drawn =
                test::readBytes(fs::path(KLV_PICTURES_DIR) / base / (std::to_string(id) + ".dib"));
            ASSERT_FALSE(drawn.empty());
            EXPECT_EQ(loadDib(staged(lib), id), drawn);
            EXPECT_EQ(names.names[static_cast<size_t>(id - kFirstId)], catalog(lib)[id - kFirstId].name);
        }
        EXPECT_EQ(readPicture(staged(lib), kFirstId).result, ReadResult::Ok);
        // A sound library without the id asked for is not a damaged one.
        EXPECT_EQ(readPicture(staged(lib), kFirstId + pictureCount(lib)).result, ReadResult::NoSuchId);
        // Read once and viewed, the library answers as it does read by path.
        const LibraryFile file = readLibrary(staged(lib));
        ASSERT_EQ(file.result, ReadResult::Ok);
        const LibraryView view(file.bytes);
        const NameList viewed = readNames(view, kFirstId, pictureCount(lib));
        EXPECT_EQ(viewed.result, ReadResult::Ok);
        EXPECT_EQ(viewed.names, names.names);
        const PictureRead last = readPicture(view, kFirstId + pictureCount(lib) - 1);
        EXPECT_EQ(last.result, ReadResult::Ok);
        EXPECT_EQ(last.picture.pixels,
                  readPicture(staged(lib), kFirstId + pictureCount(lib) - 1).picture.pixels);
        EXPECT_EQ(readPicture(view, kFirstId + pictureCount(lib)).result, ReadResult::NoSuchId);
        EXPECT_EQ(au(staged(lib), 20061), "Kolvar structure sketch library 1.00");
    }
}

// The ELF structures of a library's bytes, for the tests that damage them on purpose.
struct Layout {
    Elf64_Ehdr eh{};
    std::vector<Elf64_Shdr> sections;
    size_t dynsym = 0;  // index of the dynamic symbol table

    explicit Layout(const std::string& file) {
        std::memcpy(&eh, file.data(), sizeof eh);
        sections.resize(eh.e_shnum);
        for (size_t i = 0; i < sections.size(); ++i)
            std::memcpy(&sections[i], file.data() + eh.e_shoff + i * sizeof(Elf64_Shdr), sizeof(Elf64_Shdr));
        for (size_t i = 0; i < sections.size(); ++i)
            if (sections[i].sh_type == SHT_DYNSYM) dynsym = i;
    }
    size_t sectionAt(size_t i) const { return eh.e_shoff + i * sizeof(Elf64_Shdr); }
    // File offset of the dynamic symbol entry called `name`.
    size_t symbolAt(const std::string& file, const char* name) const {
        const Elf64_Shdr& st = sections[dynsym];
        const Elf64_Shdr& strs = sections[st.sh_link];
        for (size_t at = st.sh_offset; at + sizeof(Elf64_Sym) <= st.sh_offset + st.sh_size;
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym s;
            std::memcpy(&s, file.data() + at, sizeof s);
            if (std::strcmp(file.data() + strs.sh_offset + s.st_name, name) == 0) return at;
        }
        ADD_FAILURE() << "no symbol " << name;
        return 0;
    }
};

template <class T>
void put(std::string& file, size_t at, T value) {
    std::memcpy(file.data() + at, &value, sizeof value);
}

// Every damaged form of a real library: the file gives no name, no picture and no library info,
// and the reader says it is damaged.
TEST(PictureLibraryFile, DamagedFilesGiveNothingAndSayDamaged) {
    const std::string good = test::readBytes(staged(Library::Mono));
    ASSERT_GT(good.size(), 100000u);
    const Layout L(good);
    const size_t table = L.symbolAt(good, "klv_table"), data = L.symbolAt(good, "klv_data");
    auto with = [&](auto change) {
        std::string f = good;
        change(f);
        return f;
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"a text file", "This is not a picture library.\n"},
        {"zeroed header", with([](std::string& f) { std::memset(f.data(), 0, sizeof(Elf64_Ehdr)); })},
        {"32-bit class", with([](std::string& f) { f[EI_CLASS] = ELFCLASS32; })},
        {"big-endian", with([](std::string& f) { f[EI_DATA] = ELFDATA2MSB; })},
        {"section headers past the end",
         with([&](std::string& f) { put<Elf64_Off>(f, offsetof(Elf64_Ehdr, e_shoff), f.size() - 10); })},
        {"section header offset that wraps",
         with([](std::string& f) { put<Elf64_Off>(f, offsetof(Elf64_Ehdr, e_shoff), ~Elf64_Off{0} - 63); })},
        {"odd section header size",
         with([](std::string& f) { put<Elf64_Half>(f, offsetof(Elf64_Ehdr, e_shentsize), 40); })},
        {"no sections", with([](std::string& f) { put<Elf64_Half>(f, offsetof(Elf64_Ehdr, e_shnum), 0); })},
        {"huge symbol table", with([&](std::string& f) {
             put<Elf64_Xword>(f, L.sectionAt(L.dynsym) + offsetof(Elf64_Shdr, sh_size), ~Elf64_Xword{0} - 7);
         })},
        {"symbol table offset that wraps", with([&](std::string& f) {
             put<Elf64_Off>(f, L.sectionAt(L.dynsym) + offsetof(Elf64_Shdr, sh_offset), ~Elf64_Off{0} - 15);
         })},
        {"string table link out of range", with([&](std::string& f) {
             put<Elf64_Word>(f, L.sectionAt(L.dynsym) + offsetof(Elf64_Shdr, sh_link), 60000);
         })},
        {"table symbol past the end", with([&](std::string& f) {
             put<Elf64_Addr>(f, table + offsetof(Elf64_Sym, st_value), 0x7FFFFFFF0000);
         })},
        {"data symbol of a huge size", with([&](std::string& f) {
             put<Elf64_Xword>(f, data + offsetof(Elf64_Sym, st_size), ~Elf64_Xword{0});
         })},
        {"data symbol in a section that is not there",
         with([&](std::string& f) { put<Elf64_Section>(f, data + offsetof(Elf64_Sym, st_shndx), 999); })},
        {"table symbol's name past the strings",
         with([&](std::string& f) { put<Elf64_Word>(f, table + offsetof(Elf64_Sym, st_name), 0xFFFFFFF0); })},
        {"a foreign shared object", test::readBytes(KLV_CONSTRUCTOR_LIB)},
    };
    test::TempDir dir;
    const std::string path = (dir.path() / "KLVBW.dll").string();
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        test::writeBytes(path, bytes);
        const NameList names = readNames(path, kFirstId, kMonoCount);
        EXPECT_EQ(names.result, ReadResult::Damaged);
        for (const std::string& n : names.names) EXPECT_EQ(n, "");
        EXPECT_EQ(readPicture(path, kFirstId).result, ReadResult::Damaged);
        // The same bytes read once and viewed.
        const LibraryView view(bytes);
        EXPECT_EQ(readNames(view, kFirstId, kMonoCount).result, ReadResult::Damaged);
        EXPECT_EQ(readPicture(view, kFirstId).result, ReadResult::Damaged);
        EXPECT_TRUE(readPicture(path, kFirstId).picture.empty());
        EXPECT_EQ(loadDib(path, kFirstId), "");
        EXPECT_FALSE(libraryInfo(path).loaded);
    }
    // Cut short anywhere: the section headers sit at the end, so no cut leaves a library.
    for (size_t cut : {size_t{1}, size_t{4}, size_t{16}, size_t{63}, size_t{64}, size_t{200}, size_t{4096},
                       good.size() / 2, static_cast<size_t>(L.eh.e_shoff),
                       static_cast<size_t>(L.eh.e_shoff) + 100, good.size() - 1}) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        test::writeBytes(path, good.substr(0, cut));
        EXPECT_EQ(readNames(path, kFirstId, kMonoCount).result, ReadResult::Damaged);
        EXPECT_EQ(readPicture(path, kFirstId + 5).result, ReadResult::Damaged);
        EXPECT_FALSE(libraryInfo(path).loaded);
        EXPECT_EQ(au(path, 20061), "");
    }
    // A folder in the library's place is no library either; no file at all is missing.
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_EQ(readLibrary(path).result, ReadResult::Damaged);
    EXPECT_EQ(readNames(path, kFirstId, 1).result, ReadResult::Damaged);
    fs::remove(path);
    EXPECT_EQ(readLibrary(path).result, ReadResult::Missing);
    EXPECT_EQ(readNames(path, kFirstId, 1).result, ReadResult::Missing);
    EXPECT_EQ(readPicture(path, kFirstId).result, ReadResult::Missing);
    // A sound object whose table has a row that reaches past the data: that row alone is damaged.
    EXPECT_EQ(readPicture(KLV_DAMAGED_LIB, 101).result, ReadResult::Damaged);
    EXPECT_EQ(readNames(KLV_DAMAGED_LIB, 101, 2).result, ReadResult::Damaged);
    EXPECT_EQ(readNames(KLV_DAMAGED_LIB, 101, 1).result, ReadResult::Ok);
}

// How many times over the reader may look at a file's bytes to take or refuse it: once at the
// headers, the section headers and the symbols, at most a name's worth (ten bytes) of the string
// table for each symbol of 24 bytes, four bytes of each table row of 20, where a damaged file's
// symbol table, section headers and rows may each span the whole file.
constexpr uint64_t kLooksPerByte = 4;

// An object whose string table is `stringBytes` long and holds no terminator, starting with
// `prefix`, with `symbols` symbols whose names start at `nameAt`.
std::string craftedObject(size_t stringBytes, size_t symbols, uint32_t nameAt,
                          const std::string& prefix = {}) {
    std::string strings(stringBytes, 'x');
    strings.replace(0, prefix.size(), prefix);
    const size_t symtabAt = sizeof(Elf64_Ehdr);
    const size_t stringsAt = symtabAt + symbols * sizeof(Elf64_Sym);
    const size_t sectionsAt = stringsAt + strings.size();
    std::string f(sectionsAt + 3 * sizeof(Elf64_Shdr), '\0');
    Elf64_Ehdr h{};
    std::memcpy(h.e_ident, ELFMAG, SELFMAG);
    h.e_ident[EI_CLASS] = ELFCLASS64;
    h.e_ident[EI_DATA] = ELFDATA2LSB;
    h.e_ident[EI_VERSION] = EV_CURRENT;
    h.e_type = ET_DYN;
    h.e_machine = EM_X86_64;
    h.e_shoff = sectionsAt;
    h.e_ehsize = sizeof(Elf64_Ehdr);
    h.e_shentsize = sizeof(Elf64_Shdr);
    h.e_shnum = 3;
    std::memcpy(f.data(), &h, sizeof h);
    for (size_t i = 0; i < symbols; ++i) {
        Elf64_Sym sym{};
        sym.st_name = nameAt;
        sym.st_shndx = 1;
        std::memcpy(f.data() + symtabAt + i * sizeof sym, &sym, sizeof sym);
    }
    std::memcpy(f.data() + stringsAt, strings.data(), strings.size());
    Elf64_Shdr symtab{};
    symtab.sh_type = SHT_DYNSYM;
    symtab.sh_offset = symtabAt;
    symtab.sh_size = symbols * sizeof(Elf64_Sym);
    symtab.sh_link = 2;
    symtab.sh_entsize = sizeof(Elf64_Sym);
    Elf64_Shdr strtab{};
    strtab.sh_type = SHT_STRTAB;
    strtab.sh_offset = stringsAt;
    strtab.sh_size = strings.size();
    std::memcpy(f.data() + sectionsAt + sizeof(Elf64_Shdr), &symtab, sizeof symtab);
    std::memcpy(f.data() + sectionsAt + 2 * sizeof(Elf64_Shdr), &strtab, sizeof strtab);
    return f;
}

// A damaged library is refused in time that grows with its size, not with its size squared: a
// string table of megabytes without a terminator and a symbol table of many (or no) entries
// pointing into it. Each case is refused whole from its file at 16 MB; its bytes are then looked
// through at 16 MB and at a thirty-second of that (its symbols as many times fewer), and the bytes
// the reader looked at for each compared, a count that no load of the machine changes. In linear
// time the larger looks at some 32 times the smaller's bytes (the test allows twice that), and at
// no more than a few times its own size; a reader that scans the table for each symbol looks at a
// thousand times as many, and at 16 MB runs into the watchdog.
TEST(PictureLibraryFile, ADamagedLibraryOfAnySizeIsRefusedInLinearTime) {
    constexpr size_t kMB = size_t{1} << 20;
    constexpr size_t kLarge = 16 * kMB, kScale = 32;
    const struct Case {
        const char* what;
        size_t symbols;  // at 16 MB
        bool nearEnd;    // every symbol's name starts 8 bytes before the table's end, else at its start
        const char* prefix;
    } cases[] = {
        {"16 MB of names without an end, every symbol at the start", 500000, false, ""},
        {"every symbol near the end", 500000, true, ""},
        {"a name of the reader's without its end", 500000, false, "klv_table"},
        {"no symbols", 0, false, ""},
        {"one symbol", 1, false, ""},
    };
    const auto object = [](const Case& c, size_t bytes, size_t symbols) {
        const uint32_t nameAt = c.nearEnd ? static_cast<uint32_t>(bytes - 8) : 0;
        return craftedObject(bytes, symbols, nameAt, c.prefix);
    };
    // Looks through the bytes for every name and the first picture; the bytes the reader looked at.
    const auto lookThrough = [](const std::string& bytes) {
        const test::Watchdog watchdog;
        const LibraryView view(bytes);
        size_t found = view.dib(kFirstId).has_value();
        for (int32_t id = kFirstId; id < kFirstId + 63; ++id) found += view.name(id).has_value();
        EXPECT_FALSE(view.valid());
        EXPECT_EQ(found, 0u);
        EXPECT_LE(view.bytesLooked(), kLooksPerByte * bytes.size()) << "of " << bytes.size() << " bytes";
        return view.bytesLooked();
    };
    test::TempDir dir;
    const std::string path = dir / "KLVC.dll";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string large = object(c, kLarge, c.symbols);
        test::writeBytes(path, large);
        {
            const test::Watchdog watchdog;
            EXPECT_EQ(readNames(path, kFirstId, 63).result, ReadResult::Damaged);
            EXPECT_EQ(readPicture(path, kFirstId).result, ReadResult::Damaged);
        }
        const size_t fewer = c.symbols == 0 ? 0 : std::max<size_t>(1, c.symbols / kScale);
        const uint64_t smallLooked = lookThrough(object(c, kLarge / kScale, fewer));
        const uint64_t largeLooked = lookThrough(large);
        EXPECT_LE(largeLooked, 2 * kScale * smallLooked)
            << "16 MB looked at " << largeLooked << " bytes, 512 KB at " << smallLooked;
    }
}

// The bytes of a symbol's content in a library file: its offset and size.
std::pair<size_t, size_t> contentOf(const std::string& file, const Layout& L, const char* name) {
    Elf64_Sym sym;
    std::memcpy(&sym, file.data() + L.symbolAt(file, name), sizeof sym);
    const Elf64_Shdr& s = L.sections[sym.st_shndx];
    return {s.sh_offset + (sym.st_value - s.sh_addr), sym.st_size};
}

// The colour library crafted as a freezing one: every row's name is the whole data block (13 MB,
// no terminator in its first kilobytes), and the bitmap of id 101 is `width` x `height` at 16 bits,
// its pixels taken from the data that follows.
std::string craftedLibrary(int32_t width, int32_t height) {
    std::string f = test::readBytes(staged(Library::Colour));
    const Layout L(f);
    const auto [data, dataSize] = contentOf(f, L, "klv_data");
    const auto [table, tableSize] = contentOf(f, L, "klv_table");
    std::memset(f.data() + data, 'N', 4096);
    constexpr size_t kDibAt = 4096;
    for (size_t row = table; row + 20 <= table + tableSize; row += 20) {
        put<uint32_t>(f, row + 4, 0);
        put<uint32_t>(f, row + 8, static_cast<uint32_t>(dataSize));
        uint32_t id;
        std::memcpy(&id, f.data() + row, 4);
        if (id != 101) continue;
        put<uint32_t>(f, row + 12, kDibAt);
        put<uint32_t>(f, row + 16, static_cast<uint32_t>(dataSize - kDibAt));
    }
    const size_t rowBytes = dibRowBytes(width, 16);
    height = std::min<int32_t>(height, static_cast<int32_t>((dataSize - kDibAt - kDibHeaderSize) / rowBytes));
    const size_t h = data + kDibAt;
    put<uint32_t>(f, h, kDibHeaderSize);
    put<int32_t>(f, h + 4, width);
    put<int32_t>(f, h + 8, height);
    put<uint16_t>(f, h + 12, 1);
    put<uint16_t>(f, h + 14, 16);
    put<uint32_t>(f, h + 16, 0);
    put<uint32_t>(f, h + 20, static_cast<uint32_t>(rowBytes * height));
    put<uint32_t>(f, h + 32, 0);
    return f;
}

// A library's names are read into 255 characters, so a name of megabytes is cut to 254; a picture
// larger than the sketch box shows (324 x 274) is refused as damaged before it is decoded, while
// one that fits the box is drawn.
TEST(PictureLibraryFile, LongNamesAreCutAndPicturesLargerThanTheSketchBoxRefused) {
    const struct {
        int32_t width, height;
        ReadResult result;
    } cases[] = {{3000, 2700, ReadResult::Damaged},
                 {32767, 1023, ReadResult::Damaged},
                 {325, 270, ReadResult::Damaged},
                 {320, 275, ReadResult::Damaged},
                 {324, 274, ReadResult::Ok}};
    test::TempDir dir;
    const std::string path = dir / "KLVC.dll";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        test::writeBytes(path, craftedLibrary(c.width, c.height));
        const test::Watchdog watchdog;
        const NameList names = readNames(path, kFirstId, kColourCount);
        ASSERT_EQ(names.names.size(), size_t{kColourCount});
        for (const std::string& n : names.names) EXPECT_EQ(n, std::string(254, 'N'));
        const PictureRead read = readPicture(path, kFirstId);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.picture.width, c.result == ReadResult::Ok ? c.width : 0);
    }
}

// Random byte flips (mostly in the headers, the symbol tables and the row table, where a wrong
// number can send a reader astray) and cuts of a real library, from a fixed seed. Every read must
// come back, and the reader look at no more than a few times the bytes it is given.
// KLV_FUZZ_RUNS sets a longer run by hand.
TEST(PictureLibraryFile, RandomlyDamagedLibrariesAreReadWithoutFault) {
    std::string bytes = test::readBytes(staged(Library::Mono));
    const std::string good = bytes;
    const Layout L(good);
    const size_t table = L.symbolAt(good, "klv_table");
    Elf64_Sym tableSym;
    std::memcpy(&tableSym, good.data() + table, sizeof tableSym);
    // The structural regions: headers and symbol tables at the front, the section headers at the
    // end, and the row table.
    const size_t front = 4096, tail = good.size() - static_cast<size_t>(L.eh.e_shoff);
    const Elf64_Shdr& rodata = L.sections[tableSym.st_shndx];
    const size_t rowsAt = rodata.sh_offset + (tableSym.st_value - rodata.sh_addr);

    int runs = 3000;
    if (const char* env = std::getenv("KLV_FUZZ_RUNS")) runs = std::atoi(env);
    std::mt19937_64 rng(20061);
    auto below = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    size_t readable = 0;
    for (int run = 0; run < runs; ++run) {
        const test::Watchdog watchdog;  // a read that never comes back ends the run
        std::vector<std::pair<size_t, char>> changed;
        const int flips = 1 + static_cast<int>(below(8));
        for (int i = 0; i < flips; ++i) {
            size_t at = 0;
            switch (below(4)) {
                case 0:
                    at = below(front);
                    break;
                case 1:
                    at = good.size() - tail + below(tail);
                    break;
                case 2:
                    at = rowsAt + below(tableSym.st_size);
                    break;
                default:
                    at = below(good.size());
                    break;
            }
            changed.emplace_back(at, bytes[at]);
            bytes[at] = below(3) == 0 ? static_cast<char>(0xFF) : static_cast<char>(rng());
        }
        const size_t length = below(5) == 0 ? below(good.size() + 1) : good.size();
        const LibraryView view(std::string_view(bytes.data(), length));
        EXPECT_LE(view.bytesLooked(), kLooksPerByte * length) << "run " << run;
        for (int32_t id = kFirstId - 1; id <= kFirstId + kMonoCount; ++id) {
            if (view.name(id)) ++readable;
        }
        const int32_t id = kFirstId + static_cast<int32_t>(below(kMonoCount));
        if (const auto dib = view.dib(id)) {
            const auto pic = readDib(*dib);
            if (pic) readable += pic->pixels.size() > 0;
        }
        view.au(20061);
        view.info();
        for (auto it = changed.rbegin(); it != changed.rend(); ++it) bytes[it->first] = it->second;
    }
    EXPECT_GT(readable, 0u) << "some runs still read names";
    EXPECT_EQ(bytes, good);
}

// A shared object with a constructor in the colour library's place: every read refuses it as a
// library, and its constructor never runs.
TEST(PictureLibraryFile, ReadingALibraryRunsNothingOfIt) {
    test::TempDir prog;
    const std::string programDir = prog.str() + "/";
    const std::string path = libraryPath(programDir, Library::Colour);
    fs::copy_file(KLV_CONSTRUCTOR_LIB, path);
    const fs::path marker = prog.path() / "constructor-ran";
    ASSERT_EQ(setenv("KLV_MARKER", marker.c_str(), 1), 0);
    EXPECT_EQ(readNames(path, kFirstId, kColourCount).result, ReadResult::Damaged);
    EXPECT_EQ(readNames(path, kFirstId, 1).names.front(), "");
    EXPECT_EQ(readPicture(path, kFirstId).result, ReadResult::Damaged);
    EXPECT_EQ(au(path, 20061), "");
    EXPECT_FALSE(libraryInfo(path).loaded);
    unsetenv("KLV_MARKER");
    EXPECT_FALSE(fs::exists(marker)) << "the file's constructor ran";
}

}  // namespace
}  // namespace kolvar::picturelib
