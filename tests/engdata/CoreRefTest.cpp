// Core-size order, the 52-byte core reference record and the core-size list load.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngFixture.h"
#include "engdata/CoreData.h"
#include "engdata/CoreRefRecord.h"
#include "engdata/LibraryPaths.h"

namespace kolvar {
namespace {

// A longer name is larger whatever its characters, and names of equal length go by character code,
// so "ei28" beats "EI28" ('e' is 0x65, 'E' is 0x45). Length counts characters, not bytes. "铁心" has
// two, so it ranks below the three-character "EI8" but above "EI".
TEST(CompareSize, LongerIsLargerThenCharacterCodes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Worked pair: "EI105" and "GEB22" are both five characters long, so the first differing
    // character decides; 'E' comes before 'G', giving -1.
    const Case cases[] = {
        {"EI105", "EI96", 1}, {"EI28", "EI30", -1}, {"GE10", "GE10", 0},   {"ei28", "EI28", 1},
        {"EI8", "EI28", -1},  {"EI96", "GE10", -1}, {"GE10", "EI105", -1}, {"EI105", "GEB22", -1},
        {"EI30", "EI28", 1},  {"", "", 0},          {"", "E", -1},         {"铁心", "EI8", -1},
        {"铁心", "EI", 1},  // equal length: U+94C1 after 'E'
    };
    // Each pair is checked in both orders, so the result must change sign when the arguments swap,
    // and must be 0 both ways for equal names.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.a) + " vs " + k.b);
        EXPECT_EQ(mdlData::CompareSize(k.a, k.b), k.expected);
        EXPECT_EQ(mdlData::CompareSize(k.b, k.a), -k.expected);
    }
}

// Reads four bytes at a byte offset as a float. The memcpy avoids an unaligned or type-punned
// load, so the test expects the slot to hold singles in the host's own byte order.
float singleAt(const std::string& slot, size_t off) {
    float v;
    std::memcpy(&v, slot.data() + off, 4);
    return v;
}

// Each float field gets its own value, so a field written at the wrong offset shows up as a wrong
// number.
CoreRefRecord sample(const char* sizeName, float thick) {
    CoreRefRecord r;
    r.RefID = 17;
    r.RefSpec = sizeName;
    r.RefThick = thick;
    r.RefInduc = 1.45f;
    r.RefSpare1 = 3.5f;
    r.RefSpare2 = 4.5f;
    r.RefPower = 12.f;
    r.RefRegulation = 18.f;
    r.RefWidthy = 15.f;
    r.RefWidthf = 7.f;
    r.RefPackThick = 6.f;
    r.RefLd = 48.f;
    return r;
}

// The slot is always 52 bytes. Byte 4 holds the name's byte count, byte 5 is zero, the name starts
// at byte 6, and the floats follow right after it. A name of L bytes puts RefThick at 6+L and
// RefLd at 42+L. For GEB220, L is 6 and RefLd fills bytes 48 to 51, the last four; a shorter name
// leaves the tail unused. "铁心" takes 4 bytes, two per character.
TEST(CoreRefRecord, FieldsMoveWithTheNameLength) {
    struct Case {
        const char* sizeName;
        size_t len, thickAt, ldAt;
    };
    const Case cases[] = {{"EI105", 5, 11, 47},
                          {"EI28", 4, 10, 46},
                          {"", 0, 6, 42},
                          {"GEB220", 6, 12, 48},
                          {"铁心", 4, 10, 46}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sizeName);
        const CoreRefRecord r = sample(k.sizeName, 12.5f);
        const std::string slot = encodeCoreRefRecord(r);
        ASSERT_EQ(slot.size(), 52u);
        EXPECT_EQ(static_cast<unsigned char>(slot[4]), k.len);
        EXPECT_EQ(slot[5], 0);
        EXPECT_EQ(singleAt(slot, k.thickAt), 12.5f);
        EXPECT_EQ(singleAt(slot, k.ldAt), 48.f);
        // RefPower lies 16 bytes past RefThick, so three other singles are stored between the two.
        EXPECT_EQ(singleAt(slot, k.thickAt + 16), 12.f);  // RefPower
        CoreRefRecord back;
        ASSERT_TRUE(decodeCoreRefRecord(slot, back));
        EXPECT_EQ(back, r);
    }
}

TEST(CoreRefRecord, LongNameIsCutAndDamagedSlotsAreRefused) {
    CoreRefRecord back;
    // Six name bytes is the most that fits: 6 header bytes, 6 name bytes and the ten singles from
    // RefThick to RefLd make 52. A longer name is cut to six bytes on encode. "铁心铁心" is eight
    // bytes, and six of them keep three characters.
    ASSERT_TRUE(decodeCoreRefRecord(encodeCoreRefRecord(sample("EI12345", 1)), back));
    EXPECT_EQ(back.RefSpec, "EI1234");
    ASSERT_TRUE(decodeCoreRefRecord(encodeCoreRefRecord(sample("铁心铁心", 1)), back));
    EXPECT_EQ(back.RefSpec, "铁心铁");

    std::string slot = encodeCoreRefRecord(sample("EI28", 10));
    std::string longName = slot;
    // A count above six would put the floats past the slot's end, and the decoder refuses it.
    longName[4] = 7;  // length above 6
    EXPECT_FALSE(decodeCoreRefRecord(longName, back));
    // Bytes 6 and 7 are the first two name bytes; this pair is no character of the name's code
    // page, so decoding fails.
    std::string badGbk = slot;
    badGbk[6] = static_cast<char>(0x81);  // lead byte followed by 'I' is not code page 936
    badGbk[7] = 0x7F;
    EXPECT_FALSE(decodeCoreRefRecord(badGbk, back));
    // A slot one byte short is refused, not padded.
    EXPECT_FALSE(decodeCoreRefRecord(slot.substr(0, 51), back));
    std::string nan = slot;
    // A quiet NaN's bits written at offset 10, which is RefThick for the four-byte "EI28", are
    // refused.
    const uint32_t bits = 0x7FC00000u;
    std::memcpy(nan.data() + 10, &bits, 4);
    EXPECT_FALSE(decodeCoreRefRecord(nan, back));
    // The last successful decode is still in `back`: a refused slot leaves the output record as it
    // was.
    EXPECT_EQ(back.RefSpec, "铁心铁");  // untouched by the refusals
}

// The four records are in the order the loader expects: sizes non-decreasing by CompareSize, and
// within EI28 stacks rising from 8 to 10. IDs run from 100 to 103, so each slot's place in the
// cache can be checked.
std::vector<CoreRefRecord> sizeOrderedRecords() {
    std::vector<CoreRefRecord> v = {sample("EI28", 8), sample("EI28", 10), sample("EI35", 12),
                                    sample("EI105", 35)};
    for (size_t i = 0; i < v.size(); ++i) v[i].RefID = static_cast<int32_t>(100 + i);
    return v;
}

// Family 2 reads EIF.dat. The cache is 1-based: row 0 carries the count in CoreRefID(0) and an
// empty name, and record k keeps ID 99 + k, so stored order survives.
TEST(LoadSizeDat, ReadsTheSlotsInStoredOrder) {
    test::EngFolder f;
    f.ctx.Design.CoreFamily = 2;
    f.writeData("EIF.dat", encodeCoreRefFile(sizeOrderedRecords()));
    mdlData::LoadSizeDat(f.ctx);
    const auto& c = f.ctx.Caches;
    EXPECT_EQ(f.ctx.LastMessageCode, 0);
    EXPECT_EQ(c.CoreRefCount, 4);
    EXPECT_EQ(c.CoreRefID(0), 4);
    EXPECT_EQ(c.CoreRefSpec(0), "");
    const char* sizes[] = {"EI28", "EI28", "EI35", "EI105"};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(c.CoreRefID(k), 99 + k);
        EXPECT_EQ(c.CoreRefSpec(k), sizes[k - 1]);
        if (k > 1) {
            EXPECT_LE(mdlData::CompareSize(c.CoreRefSpec(k - 1), c.CoreRefSpec(k)), 0);
        }
    }
    // Data columns: 1 stack, 2 flux density, 3 RefSpare1, 4 left zero, 5 power, 6 regulation, and
    // 9 to 12 RefWidthy, RefWidthf, RefPackThick and RefLd.
    EXPECT_EQ(c.CoreRefData(2, 1), 10.f);
    EXPECT_EQ(c.CoreRefData(4, 1), 35.f);
    EXPECT_EQ(c.CoreRefData(4, 2), 1.45f);
    EXPECT_EQ(c.CoreRefData(4, 3), 3.5f);
    EXPECT_EQ(c.CoreRefData(4, 4), 0.f);  // RefSpare2 is not loaded
    EXPECT_EQ(c.CoreRefData(4, 5), 12.f);
    EXPECT_EQ(c.CoreRefData(4, 6), 18.f);
    EXPECT_EQ(c.CoreRefData(4, 9), 15.f);
    EXPECT_EQ(c.CoreRefData(4, 10), 7.f);
    EXPECT_EQ(c.CoreRefData(4, 11), 6.f);
    EXPECT_EQ(c.CoreRefData(4, 12), 48.f);
    EXPECT_EQ(c.CoreRefData(0, 1), 0.f);
    // The data array's second dimension runs to 27, more columns than one record fills.
    EXPECT_EQ(c.CoreRefData.upper2(), 27);
}

// Only whole 52-byte slots count, and at most 2000 are read. With 2001 slots plus 20 stray bytes
// that would make a short 2002nd slot, the load still succeeds with 2000, so bytes past the 2000th
// slot are not judged.
TEST(LoadSizeDat, CountsCompleteSlotsUpTo2000) {
    struct Case {
        size_t slots;
        size_t extra;
        int expected;
    };
    const Case cases[] = {{1, 0, 1}, {3, 0, 3}, {2000, 0, 2000}, {2001, 0, 2000}, {2001, 20, 2000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slots);
        test::EngFolder f;
        f.ctx.Design.CoreFamily = 1;
        // Stacks rising, as a file's order has them.
        std::vector<CoreRefRecord> recs;
        for (size_t i = 0; i < k.slots; ++i)
            recs.push_back(sample("EI28", 10 + 0.25f * static_cast<float>(i)));
        f.writeData("EI.dat", encodeCoreRefFile(recs) + std::string(k.extra, '\0'));
        mdlData::LoadSizeDat(f.ctx);
        EXPECT_EQ(f.ctx.LastMessageCode, 0);
        // The count shows in three places: CoreRefID(0), CoreRefCount and the name array's upper
        // bound.
        EXPECT_EQ(f.ctx.Caches.CoreRefID(0), k.expected);
        EXPECT_EQ(f.ctx.Caches.CoreRefCount, k.expected);
        EXPECT_EQ(f.ctx.Caches.CoreRefSpec.upper(), k.expected);
    }
}

// A missing file gives a code per family, 2020 for EI.dat up to 2022 for GEB.dat. A bad slot gives
// 1315. Either way the list loaded before stays whole.
TEST(LoadSizeDat, MissingOrDamagedFileKeepsTheList) {
    test::EngFolder f;
    f.ctx.Design.CoreFamily = 1;
    f.writeData("EI.dat", encodeCoreRefFile(sizeOrderedRecords()));
    mdlData::LoadSizeDat(f.ctx);
    ASSERT_EQ(f.ctx.Caches.CoreRefCount, 4);
    const EngCaches before = f.ctx.Caches;

    for (int family = 1; family <= 3; ++family) {
        SCOPED_TRACE(family);
        // A fresh folder has no data file; its cache is seeded with the loaded list so a clearing
        // load would show.
        test::EngFolder empty;
        empty.ctx.Caches = before;
        empty.ctx.Design.CoreFamily = family;
        mdlData::LoadSizeDat(empty.ctx);
        EXPECT_EQ(empty.ctx.LastMessageCode, 2019 + family);
        EXPECT_TRUE(empty.ctx.Caches == before);
    }

    // The third slot claims a name of 9 bytes.
    std::string bytes = encodeCoreRefFile(sizeOrderedRecords());
    // Offset 2 × 52 + 4 is the third slot's length byte, and 9 exceeds the six-byte limit. The
    // first two slots are sound, yet nothing of the file is taken.
    bytes[2 * 52 + 4] = 9;
    f.writeData("EI.dat", bytes);
    mdlData::LoadSizeDat(f.ctx);
    EXPECT_EQ(f.ctx.LastMessageCode, 1315);
    EXPECT_TRUE(f.ctx.Caches == before);
}

// The core-size list the four sizes above load: what a refused file must leave as it was.
EngCaches loadedList() {
    test::EngFolder f;
    f.ctx.Design.CoreFamily = 1;
    f.writeData("EI.dat", encodeCoreRefFile(sizeOrderedRecords()));
    mdlData::LoadSizeDat(f.ctx);
    return f.ctx.Caches;
}

// A file that holds no record, or ends inside one, lost part of what it holds: each family's file
// is refused as damaged (1315, the file and what is wrong with it named), the list as it was.
TEST(LoadSizeDat, AnEmptyOrTruncatedFileIsDamagedAndKeepsTheList) {
    const EngCaches before = loadedList();
    ASSERT_EQ(before.CoreRefCount, 4);
    // The four slots make 208 bytes. The cases cut this at 51 bytes, inside slot 1, and at 176
    // bytes, which leaves slot 4 with only 20.
    const std::string whole = encodeCoreRefFile(sizeOrderedRecords());
    struct Case {
        const char* what;
        std::string bytes;
        const char* told;
    };
    const Case cases[] = {
        {"empty", "", "文件是空的"},
        {"a part of the first slot", whole.substr(0, 51), "第 1 行：只有 51 字节"},
        {"three slots and a part", whole.substr(0, 3 * 52 + 20), "第 4 行：只有 20 字节"},
    };
    const char* files[] = {"EI.dat", "EIF.dat", "GEB.dat"};
    for (int family = 1; family <= 3; ++family) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(files[family - 1]) + " " + k.what);
            test::EngFolder g;
            g.ctx.Caches = before;
            g.ctx.Design.CoreFamily = family;
            g.writeData(files[family - 1], k.bytes);
            mdlData::LoadSizeDat(g.ctx);
            EXPECT_EQ(g.ctx.LastMessageCode, 1315);
            const std::string& detail = g.ctx.LastMessageDetail.text;
            // rfind at position 0 returns 0 only when the text starts with the given prefix, so
            // this checks that the detail opens with the data folder and the file's name.
            EXPECT_EQ(detail.rfind(std::string("Data 文件夹中的 ") + files[family - 1] + "，", 0), 0u)
                << detail;
            EXPECT_NE(detail.find(k.told), std::string::npos) << detail;
            EXPECT_TRUE(g.ctx.Caches == before);
        }
    }
}

// A record that cannot be the reference design it names, or that breaks the file's order,
// refuses the whole file: 1315 with the file, the record and the bound, the list as it was.
TEST(LoadSizeDat, ARecordThatBreaksTheRuleKeepsTheList) {
    test::EngFolder f;
    f.ctx.Design.CoreFamily = 1;
    f.writeData("EI.dat", encodeCoreRefFile(sizeOrderedRecords()));
    mdlData::LoadSizeDat(f.ctx);
    ASSERT_EQ(f.ctx.LastMessageCode, 0);
    const EngCaches before = f.ctx.Caches;
    struct Case {
        const char* what;
        int record;  // 1-based
        void (*damage)(CoreRefRecord&);
        const char* told;
    };
    // Record numbers count from 1, as the messages do. The stack case sets record 2 to 8 mm, equal
    // to record 1, and equal is refused, so stacks of one size must strictly rise. EI30 after EI35
    // is refused because CompareSize puts EI30 first.
    const Case cases[] = {
        {"flux density of 3 T", 2, [](CoreRefRecord& r) { r.RefInduc = 3.0f; },
         "第 2 行：EI28 磁通密度 3 T 不在 0.0625～2 T 之间"},
        {"flux density of 0", 1, [](CoreRefRecord& r) { r.RefInduc = 0; }, "第 1 行：EI28 磁通密度 0 T"},
        {"regulation ten times over", 3, [](CoreRefRecord& r) { r.RefRegulation = 180; },
         "第 3 行：EI35 调整率 180 % 不在 0～100 % 之间"},
        {"negative power", 4, [](CoreRefRecord& r) { r.RefPower = -12; }, "第 4 行：EI105 功率 -12 W"},
        {"stack 0", 1, [](CoreRefRecord& r) { r.RefThick = 0; }, "第 1 行：EI28 叠厚 0 mm 应大于 0"},
        {"stack below the one before", 2, [](CoreRefRecord& r) { r.RefThick = 8; },
         "第 2 行：EI28 叠厚 8 mm 不大于上一条的 8 mm"},
        {"a smaller size after a larger", 4, [](CoreRefRecord& r) { r.RefSpec = "EI30"; },
         "第 4 行：规格 EI30 排在 EI35 之后"},
        {"a perimeter beyond any bobbin", 3, [](CoreRefRecord& r) { r.RefLd = 48000; },
         "骨架外周长 48000 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CoreRefRecord> recs = sizeOrderedRecords();
        c.damage(recs[static_cast<size_t>(c.record - 1)]);
        f.writeData("EI.dat", encodeCoreRefFile(recs));
        // The code is cleared before each load, so the 1315 checked belongs to this case alone.
        f.ctx.LastMessageCode = 0;
        mdlData::LoadSizeDat(f.ctx);
        EXPECT_EQ(f.ctx.LastMessageCode, 1315);
        EXPECT_EQ(f.ctx.LastMessageDetail.code, 1315);
        EXPECT_EQ(f.ctx.LastMessageDetail.text.rfind("Data 文件夹中的 EI.dat，", 0), 0u)
            << f.ctx.LastMessageDetail.text;
        EXPECT_NE(f.ctx.LastMessageDetail.text.find(c.told), std::string::npos)
            << f.ctx.LastMessageDetail.text;
        EXPECT_TRUE(f.ctx.Caches == before);
    }
}

// Families 1 to 3 pick EI, EIF or GEB. Bobbin tables add G, W or C for structures 1 to 3, GEB has
// only G, and any other family or structure gives an empty name. withMdbExtension appends ".mdb"
// only when the name has no extension and keeps an existing one in its own case; a trailing dot
// counts as none, which gives two dots.
TEST(LibraryNames, FamilyFilesAndBobbinTables) {
    using namespace engdata;
    EXPECT_EQ(ironLibName(1), "EIIronLib.Mdb");
    EXPECT_EQ(ironLibName(2), "EIFIronLib.Mdb");
    EXPECT_EQ(ironLibName(3), "GEBIronLib.Mdb");
    EXPECT_EQ(ironLibName(4), "");
    EXPECT_EQ(coreRefFileName(3), "GEB.dat");
    struct Case {
        int family, struc;
        const char* table;
    };
    const Case cases[] = {{1, 1, "EIG"},  {1, 2, "EIW"},  {1, 3, "EIC"},  {2, 1, "EIFG"},
                          {2, 2, "EIFW"}, {2, 3, "EIFC"}, {3, 1, "GEBG"}, {3, 2, ""},
                          {3, 3, ""},     {1, 4, ""},     {0, 1, ""}};
    for (const Case& k : cases) EXPECT_EQ(bobbinTableName(k.family, k.struc), k.table);
    EXPECT_EQ(withMdbExtension("EIIronLib"), "EIIronLib.mdb");
    EXPECT_EQ(withMdbExtension("EIIronLib.Mdb"), "EIIronLib.Mdb");
    EXPECT_EQ(withMdbExtension("EIIronLib.db"), "EIIronLib.db");
    EXPECT_EQ(withMdbExtension("EIIronLib."), "EIIronLib..mdb");
}

// The name is matched in the Lib folder without regard to case, with or without its extension. An
// empty name, another family's library, a path with folders or an extra suffix is not found.
TEST(LibraryNames, CoreLibraryFoundRegardlessOfCaseButOnlyInTheLibFolder) {
    test::EngFolder f;
    f.makeLib("EIIronLib.mdb", "EIIronLib.sql");
    const char* found[] = {"EIIronLib.Mdb", "EIIronLib", "eiironlib.MDB", "EIIRONLIB"};
    for (const char* name : found) {
        SCOPED_TRACE(name);
        f.ctx.Design.IronLib = name;
        EXPECT_TRUE(engdata::ironLibPath(f.ctx).has_value());
    }
    const char* missing[] = {"", "EIFIronLib", "../Lib/EIIronLib.mdb", "EIIronLib.mdb.bak"};
    for (const char* name : missing) {
        SCOPED_TRACE(name);
        f.ctx.Design.IronLib = name;
        EXPECT_FALSE(engdata::ironLibPath(f.ctx).has_value());
    }
}

}  // namespace
}  // namespace kolvar
