// The two picture libraries as built and staged, read through the reader: names, ids without
// gaps, every bitmap's stored form, the identification text, the unload after each read, the
// data-only objects; and the reader on a missing and on a damaged library.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <sstream>

#include "picturelib/PictureLibrary.h"
#include "support/TestSupport.h"

namespace kolvar::picturelib {
namespace {

// Builds the path of a library inside the staged program directory. The directory gets a trailing
// slash because libraryPath joins the prefix directly, as the "/p/" checks of libraryPathForSource
// further down show.
std::string staged(Library lib) {
    return libraryPath(test::stagedProgramDir().string() + "/", lib);
}

// The name of one id, "" when it cannot be read.
std::string nameOf(const std::string& path, int32_t id) {
    // Asks readNames for a single id and takes that one entry. Taking front() depends on readNames
    // returning one entry per requested id even when nothing can be read; the missing-library test
    // checks exactly that.
    return readNames(path, id, 1).names.front();
}

// Splits a comma list and drops the spaces that follow each comma, so "JK-C, JK-G" gives {"JK-C",
// "JK-G"}.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream ss(list);
    std::string item;
    while (std::getline(ss, item, ',')) {
        const size_t a = item.find_first_not_of(' ');
        out.push_back(item.substr(a));
    }
    return out;
}

// The name lists of the libraries, in id order from 101.
const char* const kColourNames =
    "JK-C-1, JK-C-2, JK-C-3, JK-C-4, JK-C-5, JK-C-6, JK-G-1, JK-G-2, JK-G-3, JK-G-4, JK-G-5, JK-G-6, "
    "JK-W-1, JK-W-2, JK-W-3, JK-W-4, JK-W-5, JK-W-6, LS-C-1, LS-C-2, LS-C-3, LS-C-4, LS-C-5, LS-C-6, "
    "LS-G-1, LS-G-2, LS-G-3, LS-G-4, LS-G-5, LS-G-6, LS-W-1, LS-W-2, LS-W-3, LS-W-4, LS-W-5, LS-W-6, "
    "WS-C-1, WS-C-2, WS-C-3, WS-C-4, WS-C-5, WS-C-6, WS-G-1, WS-G-2, WS-G-3, WS-G-4, WS-G-5, WS-G-6, "
    "WS-W-1, WS-W-2, WS-W-3, WS-W-4, WS-W-5, WS-W-6, ZS-C-1, ZS-C-2, ZS-C-3, ZS-G-1, ZS-G-2, ZS-G-3, "
    "ZS-W-1, ZS-W-2, ZS-W-3";
// These 33 names cover ids 101 to 133: twelve names without a number first, then the numbered
// ones.
const char* const kMonoNames =
    "JK-C, JK-G, JK-W, LS-C, LS-G, LS-W, WS-C, WS-G, WS-W, ZS-C, ZS-G, ZS-W, JK-C-1, JK-C-2, JK-G-1, "
    "JK-G-2, JK-W-1, JK-W-2, LS-C-1, LS-C-2, LS-G-1, LS-G-2, LS-W-1, LS-W-2, WS-C-1, WS-C-2, WS-G-1, "
    "WS-G-2, WS-W-1, WS-W-2, ZS-C-1, ZS-G-1, ZS-W-1";

// The stored depth and colour-table size of an id.
std::pair<int, int> expectedDepth(Library lib, int id) {
    // In Colour, ids 101–118, 133 and 155–163 are 24-bit and every other id is 16-bit, with no
    // colour table in either case. In Mono, id 102 falls through to {8, 256}, while id 104 gives
    // {4, 16}.
    if (lib == Library::Colour)
        return ((id >= 101 && id <= 118) || id == 133 || (id >= 155 && id <= 163)) ? std::pair{24, 0}
                                                                                   : std::pair{16, 0};
    if (id == 101 || (id >= 103 && id <= 109)) return {4, 16};
    if (id == 119) return {8, 16};
    return {8, 256};
}

TEST(PictureLibrary, NamesRunWithoutGapsInListOrder) {
    const struct {
        Library lib;
        const char* names;
        int count;
    } libs[] = {{Library::Colour, kColourNames, 63}, {Library::Mono, kMonoNames, 33}};
    for (const auto& l : libs) {
        const std::vector<std::string> want = split(l.names);
        ASSERT_EQ(static_cast<int>(want.size()), l.count);
        EXPECT_EQ(pictureCount(l.lib), l.count);
        // One id past the end, to show the list stops there.
        std::vector<std::string> got = readNames(staged(l.lib), 101, l.count + 1).names;
        EXPECT_EQ(got.back(), "");
        got.pop_back();
        EXPECT_EQ(got, want);
        // Id 100 lies just before the first id and must also read as empty.
        EXPECT_EQ(nameOf(staged(l.lib), 100), "");
    }
    // These spot checks pin the ends and the seams: Colour 163 is 101+62, the last id. Mono 112 is
    // the last name without a number and 113 is the first numbered one.
    EXPECT_EQ(nameOf(staged(Library::Colour), 101), "JK-C-1");
    EXPECT_EQ(nameOf(staged(Library::Colour), 163), "ZS-W-3");
    EXPECT_EQ(nameOf(staged(Library::Mono), 112), "ZS-W");
    EXPECT_EQ(nameOf(staged(Library::Mono), 113), "JK-C-1");
}

TEST(PictureLibrary, EveryBitmapIs320By270AtItsDepthAndEveryPictureDiffers) {
    // The set is shared by both libraries, so a Mono picture equal to a Colour picture also fails
    // the uniqueness check.
    std::set<std::vector<uint32_t>> seen;
    for (Library lib : {Library::Colour, Library::Mono}) {
        const int count = pictureCount(lib);
        const LibraryInfo info = libraryInfo(staged(lib));
        EXPECT_TRUE(info.loaded);
        EXPECT_EQ(info.rows, count);
        EXPECT_EQ(info.version, "1.00");
        EXPECT_EQ(info.language, 2052);
        for (int id = 101; id < 101 + count; ++id) {
            SCOPED_TRACE(testing::Message() << libraryFileName(lib) << " id " << id);
            const std::string dib = loadDib(staged(lib), id);
            const auto h = readDibHeader(reinterpret_cast<const uint8_t*>(dib.data()), dib.size());
            ASSERT_TRUE(h);
            EXPECT_EQ(h->width, 320);
            EXPECT_EQ(h->height, 270);
            EXPECT_EQ(h->compression, 0u);
            const auto [bits, entries] = expectedDepth(lib, id);
            EXPECT_EQ(h->bitCount, bits);
            EXPECT_EQ(h->clrUsed, static_cast<uint32_t>(entries));
            // The expected size is the 40-byte header, then 4 bytes per table entry, then 270
            // rows. For Mono id 101 that puts 40 + 4×16 = 104 bytes before the pixel rows.
            EXPECT_EQ(dib.size(), 40 + 4 * static_cast<size_t>(entries) + dibRowBytes(320, bits) * 270);
            const Picture pic = readPicture(staged(lib), id).picture;
            ASSERT_FALSE(pic.empty());
            // insert().second is false when an identical pixel vector is already in the set.
            EXPECT_TRUE(seen.insert(pic.pixels).second) << "the same picture as another";
            if (lib == Library::Mono) {
                bool grey = true;
                // A pixel counts as grey only when bits 16–23, 8–15 and 0–7 are equal. One
                // coloured pixel is enough to fail the whole picture.
                for (uint32_t px : pic.pixels)
                    grey = grey && ((px >> 16) & 0xFF) == ((px >> 8) & 0xFF) &&
                           ((px >> 8) & 0xFF) == (px & 0xFF);
                EXPECT_TRUE(grey);
            }
        }
        // The id one past the last must yield no picture.
        EXPECT_TRUE(readPicture(staged(lib), 101 + count).picture.empty());
    }
}

TEST(PictureLibrary, IdentificationTextAnswersOnlyItsKey) {
    for (Library lib : {Library::Colour, Library::Mono}) {
        // The key 20061 must give non-empty text that is the same on a second call. The other
        // keys, including both int extremes and the language value, must give empty text.
        const std::string text = au(staged(lib), 20061);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(au(staged(lib), 20061), text);
        for (int32_t key : {0, 1, -1, 20060, 20062, 2052, INT_MIN, INT_MAX})
            EXPECT_EQ(au(staged(lib), key), "");
    }
    EXPECT_EQ(au(staged(Library::Colour), 20061), au(staged(Library::Mono), 20061));
}

TEST(PictureLibrary, EachReadUnloadsTheLibraryAgain) {
    for (Library lib : {Library::Colour, Library::Mono}) {
        const std::string path = staged(lib);
        // With RTLD_NOLOAD, dlopen returns a handle only if the object is already loaded, so
        // nullptr means it is not resident. This is an ASSERT so that the later checks start from
        // an unloaded state.
        ASSERT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
        EXPECT_FALSE(nameOf(path, 101).empty());
        EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "after a name";
        EXPECT_FALSE(readPicture(path, 101).picture.empty());
        EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "after a picture";
        // The results are ignored here. Only the unload after these calls is checked.
        au(path, 20061);
        libraryInfo(path);
        EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "after au and the info";
    }
}

// The libraries are data: no segment may be executed and nothing runs when they load.
TEST(PictureLibrary, ObjectsHoldNoCodeAndNoInitOrFini) {
    for (Library lib : {Library::Colour, Library::Mono}) {
        SCOPED_TRACE(libraryFileName(lib));
        const std::string file = test::readBytes(staged(lib));
        // The file must be larger than the ELF header before that header is copied out of it.
        ASSERT_GT(file.size(), sizeof(Elf64_Ehdr));
        Elf64_Ehdr eh;
        std::memcpy(&eh, file.data(), sizeof eh);
        ASSERT_EQ(std::memcmp(eh.e_ident, ELFMAG, SELFMAG), 0);
        EXPECT_EQ(eh.e_type, ET_DYN);
        // The entry address must be zero: the object has no entry point.
        EXPECT_EQ(eh.e_entry, 0u);
        int loads = 0;
        bool sawDynamic = false;
        for (int i = 0; i < eh.e_phnum; ++i) {
            Elf64_Phdr ph;
            // Each program header must lie inside the file before it is copied. The check uses
            // (i+1) headers so that the end of the header is covered.
            ASSERT_LE(eh.e_phoff + (i + 1) * sizeof ph, file.size());
            std::memcpy(&ph, file.data() + eh.e_phoff + i * sizeof ph, sizeof ph);
            EXPECT_EQ(ph.p_flags & PF_X, 0u) << "segment " << i << " is executable";
            if (ph.p_type == PT_LOAD) ++loads;
            if (ph.p_type != PT_DYNAMIC) continue;
            sawDynamic = true;
            // Walks the fixed-size dynamic entries inside the segment's file bytes and stops at
            // DT_NULL. DT_NEEDED is rejected together with the init and fini tags, so loading
            // pulls in no other object.
            for (size_t at = ph.p_offset; at + sizeof(Elf64_Dyn) <= ph.p_offset + ph.p_filesz;
                 at += sizeof(Elf64_Dyn)) {
                Elf64_Dyn d;
                std::memcpy(&d, file.data() + at, sizeof d);
                if (d.d_tag == DT_NULL) break;
                for (auto tag : {DT_INIT, DT_FINI, DT_INIT_ARRAY, DT_FINI_ARRAY, DT_PREINIT_ARRAY, DT_NEEDED})
                    EXPECT_NE(d.d_tag, tag) << "dynamic entry " << d.d_tag;
            }
        }
        // At least one loadable segment and one dynamic segment are required. Without them, the
        // flag checks above could pass vacuously.
        EXPECT_GT(loads, 0);
        EXPECT_TRUE(sawDynamic);
    }
}

TEST(PictureLibrary, MissingLibraryGivesEmptyNamesAndPictures) {
    // The fresh temporary directory is empty, so path names a file that does not exist.
    test::TempDir dir;
    const std::string path = libraryPath(dir.str() + "/", Library::Colour);
    // Even with no file, readNames returns one empty entry for each of the 63 requested ids.
    const std::vector<std::string> names = readNames(path, 101, 63).names;
    ASSERT_EQ(names.size(), 63u);
    for (const std::string& n : names) EXPECT_EQ(n, "");
    EXPECT_TRUE(readPicture(path, 101).picture.empty());
    EXPECT_EQ(au(path, 20061), "");
    EXPECT_FALSE(libraryInfo(path).loaded);
    // A file that is no shared object at all.
    test::writeBytes(path, "not a library");
    EXPECT_EQ(nameOf(path, 101), "");
    // Source 1 maps to no library. Sources 2 and 3 map to the two file names under the given
    // prefix.
    EXPECT_EQ(libraryPathForSource("/p/", 1), "");
    EXPECT_EQ(libraryPathForSource("/p/", 2), "/p/KLVC.dll");
    EXPECT_EQ(libraryPathForSource("/p/", 3), "/p/KLVBW.dll");
}

TEST(PictureLibrary, DamagedTableGivesEmptyNamesAndPicturesNeverAReadPastTheEnd) {
    const std::string path = KLV_DAMAGED_LIB;
    EXPECT_EQ(nameOf(path, 101), "OK-1");
    // The bitmap of 101 is copied whole, but its pixels are missing: no picture.
    EXPECT_EQ(loadDib(path, 101).size(), 48u);
    EXPECT_TRUE(readPicture(path, 101).picture.empty());
    // 102 starts beyond the data, 103 has sizes that wrap round: nothing of either.
    EXPECT_EQ(nameOf(path, 102), "");
    EXPECT_EQ(loadDib(path, 102), "");
    EXPECT_EQ(nameOf(path, 103), "");
    EXPECT_EQ(loadDib(path, 103), "");
    // 104 is a row cut short at the end of the table: not a row.
    EXPECT_EQ(nameOf(path, 104), "");
    // Only the three whole rows, 101–103, are counted. The cut-short row for 104 is not.
    EXPECT_EQ(libraryInfo(path).rows, 3);
    EXPECT_EQ(au(path, 0), "");  // no key in this library

    // A data symbol that claims more bytes than the object maps is not believed.
    const std::string oversized = KLV_OVERSIZED_LIB;
    // A name, a bitmap and a picture must all come back empty for this object.
    EXPECT_EQ(nameOf(oversized, 101), "");
    EXPECT_EQ(loadDib(oversized, 101), "");
    EXPECT_TRUE(readPicture(oversized, 101).picture.empty());
}

}  // namespace
}  // namespace kolvar::picturelib
