// The settings file: layout, load with repairs and working copies, the save rules, damaged
// and missing files, and the shipped default file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <vector>

#include "base/Gbk.h"
#include "base/Record.h"
#include "record/SettingsFields.h"
#include "shell/RecordProbe.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsText.h"
#include "support/TestSupport.h"

namespace kolvar {
namespace {

namespace fs = std::filesystem;

// One expected entry of the binary settings image. Offsets and widths assume every text member is
// empty: a text is a two-byte count followed by its bytes, so an empty text takes 2 bytes, and
// each byte of text shifts every later member by one.
struct MemberPos {
    const char* name;
    size_t pos;    // with every text empty
    size_t bytes;  // with every text empty
};

// The members in file order, as the visitor reports them. Each entry must end where the next
// begins, which the test below checks. LineFig's 32 bytes are eight 4-byte entries, LineFig(0) to
// LineFig(7). LastSafety's 30 bytes are fifteen empty counted texts, LastSafety(0) to
// LastSafety(14). The last entry, LineSaveOff at 354 with 4 bytes, closes the image at 358.
const MemberPos kSettingsLayout[] = {
    {"FileSeqNo", 0, 4},           {"OCustDisp", 4, 4},         {"SpareLong1", 8, 4},
    {"MarkMode", 12, 4},           {"DefAmbient", 16, 4},       {"DefPressure", 20, 4},
    {"WindSkill", 24, 4},          {"DefBobbinStruc", 28, 4},   {"SpareLong2", 32, 4},
    {"DefRefPrimary", 36, 4},      {"DefTurnsDisplay", 40, 4},  {"DefCoreFamily", 44, 4},
    {"NumberMode", 48, 4},         {"SketchSel", 52, 4},        {"OverVolt", 56, 4},
    {"RegulSel", 60, 4},           {"FluxSel", 64, 4},          {"OverloadSel", 68, 4},
    {"OptionsTab", 72, 4},         {"LineFig", 76, 32},         {"MarkLabelSel", 108, 4},
    {"MarkSizeSel", 112, 4},       {"CustDisp", 116, 2},        {"PrintAll", 118, 2},
    {"DefCoilSwap", 120, 2},       {"SpareInt1", 122, 2},       {"DefStaticShield", 124, 2},
    {"DefMagneticShield", 126, 2}, {"LineDiaLock", 128, 2},     {"SpareInt2", 130, 2},
    {"HeatModel", 132, 2},         {"AutoTrans", 134, 2},       {"SpareInt3", 136, 2},
    {"DefIsoClass", 138, 2},       {"CompanyName", 140, 2},     {"UserDir", 142, 2},
    {"SpareText", 144, 2},         {"OrderNoFormat", 146, 2},   {"OrderNoHead", 148, 2},
    {"OrderNoLink", 150, 2},       {"CoreMatEI", 152, 2},       {"CoreMatEIF", 154, 2},
    {"CoreMatGEB", 156, 2},        {"FileNameHead", 158, 2},    {"FileNameLink", 160, 2},
    {"DefMarkFigFile", 162, 2},    {"IsoCfgEI", 164, 2},        {"IsoCfgEIF", 166, 2},
    {"IsoCfgGEB", 168, 2},         {"LastLineLib", 170, 2},     {"RiseMargin", 172, 4},
    {"RegulMargin", 176, 4},       {"SpareInt4", 180, 2},       {"PriCombSel", 182, 2},
    {"LastBobbinStruc", 184, 2},   {"SheetSel", 186, 4},        {"SpareLong3", 190, 4},
    {"UserFlux", 194, 4},          {"SpareLong4", 198, 4},      {"SpareLong5", 202, 4},
    {"SpareLong6", 206, 4},        {"UserPs", 210, 4},          {"UserPsRef", 214, 4},
    {"UserDensity", 218, 4},       {"UserStackFactor", 222, 4}, {"PsClass", 226, 4},
    {"CustomerPos", 230, 4},       {"OrderPos", 234, 4},        {"CurOrderNo", 238, 2},
    {"OrderSeqNo", 240, 4},        {"OrderNoMode", 244, 4},     {"FileNameFormat", 248, 4},
    {"FileNameMode", 252, 4},      {"LastRegul", 256, 2},       {"LastFrequency", 258, 2},
    {"LastNoLoadCur", 260, 2},     {"LastCoreMat", 262, 2},     {"LastFlux", 264, 2},
    {"LastPriDensity", 266, 2},    {"LastSecDensity", 268, 2},  {"LastCoreSpec", 270, 2},
    {"LastStackThick", 272, 2},    {"LastBobbinMat", 274, 2},   {"LastLeadMode", 276, 2},
    {"LastLeadLength", 278, 2},    {"LastWeight", 280, 2},      {"LastLength", 282, 2},
    {"LastWidth", 284, 2},         {"LastHeight", 286, 2},      {"LastSafetyStd", 288, 2},
    {"LastOrderNo", 290, 2},       {"LastSafety", 292, 30},     {"PrintCopies", 322, 4},
    {"PrintTech", 326, 2},         {"PrintMake", 328, 2},       {"PrintEmul", 330, 2},
    {"PrintTest", 332, 2},         {"PrintMarkShape", 334, 4},  {"MatDataSel", 338, 4},
    {"CostMargin", 342, 4},        {"CostTax", 346, 4},         {"DefPriLineLib", 350, 2},
    {"DefSecLineLib", 352, 2},     {"LineSaveOff", 354, 4},
};

// Checks the image size of a default record, the member order the visitor gives against the
// table's names, and that the table has no gaps or overlaps. Together these tie each name to its
// byte range.
TEST(SettingsFile, EmptyImageIs358BytesWithMembersInOrder) {
    SettingsRecord s;
    EXPECT_EQ(encodeSettings(s).size(), kSettingsImageBytes);
    test::Flattener f;
    visitSettingsFields(s, f);
    ASSERT_EQ(f.order.size(), std::size(kSettingsLayout));
    for (size_t i = 0; i < f.order.size(); ++i) EXPECT_EQ(f.order[i], kSettingsLayout[i].name);
    // For example, FileSeqNo at 0 with 4 bytes must be followed by OCustDisp at 4.
    for (size_t i = 0; i + 1 < std::size(kSettingsLayout); ++i)
        EXPECT_EQ(kSettingsLayout[i].pos + kSettingsLayout[i].bytes, kSettingsLayout[i + 1].pos);
    // 4 is LineSaveOff's width, so 354 + 4 must equal the full image size of 358.
    EXPECT_EQ(kSettingsLayout[std::size(kSettingsLayout) - 1].pos + 4, kSettingsImageBytes);
}

// Sets a marker in one member at a time, starting from a default record each time, and requires
// the image to differ from the empty image only in that member's bytes. A misplaced member, or a
// member written twice, therefore shows up as a mismatch at the wrong offset.
TEST(SettingsFile, MarkerInEachMemberLandsAtItsPosition) {
    const std::string base = encodeSettings(SettingsRecord{});
    for (const MemberPos& mp : kSettingsLayout) {
        // Names the member in any failure message, since every member shares the same assertions.
        SCOPED_TRACE(mp.name);
        SettingsRecord s;
        test::MarkerSetter m{mp.name};
        visitSettingsFields(s, m);
        ASSERT_TRUE(m.found);
        const std::string img = encodeSettings(s);
        // A counted text marker is 2 bytes long, so the member grows from its empty count (2
        // bytes) to count plus text (4 bytes). Every later byte shifts by 2: at pos 140, bytes
        // 140..143 hold the marker, and the empty image's byte 142 now sits at 144.
        if (m.counted) {
            ASSERT_EQ(img.size(), base.size() + 2);
            EXPECT_EQ(img.substr(0, mp.pos), base.substr(0, mp.pos));
            // The single expected entry holds the whole 4 bytes, count and text together, starting
            // at the member's position.
            EXPECT_EQ(img.substr(mp.pos, 4), m.expect[0].second);
            EXPECT_EQ(img.substr(mp.pos + 4), base.substr(mp.pos + 2));
            continue;
        }
        // A fixed-width member may set several parts, such as the entries of a table. Each part,
        // given as an offset within the member plus its bytes, must stay inside the member's
        // width. Every byte outside those parts must match the empty image.
        std::string expected = base;
        for (const auto& [rel, bytes] : m.expect) {
            ASSERT_LE(rel + bytes.size(), mp.bytes);
            expected.replace(mp.pos + rel, bytes.size(), bytes);
        }
        EXPECT_EQ(img, expected);
    }
}

// "王字型" is three characters of two bytes each in code page 936. The count is therefore 6, stored
// low byte first as 06 00, and the image grows by 6 bytes. SheetSel moves from 186 to 192.
TEST(SettingsFile, TextsAreCountedCodePage936) {
    SettingsRecord s;
    s.LastBobbinStruc = "王字型";
    const std::string img = encodeSettings(s);
    EXPECT_EQ(img.size(), kSettingsImageBytes + 6);
    EXPECT_EQ(img.substr(184, 8), std::string("\x06\x00", 2) + toGbk("王字型"));
    EXPECT_EQ(img.substr(192, 4), std::string("\0\0\0\0", 4));  // SheetSel follows at once
}

// A folder laid out like the program folder: Data/Kolvar.dat and User/.
struct ProgramFolder {
    // All paths are built from the temporary folder. program() and data() end in "/", the form the
    // load and save functions are given here.
    test::TempDir dir;
    std::string program() const { return dir.str() + "/"; }
    std::string data() const { return dir.str() + "/Data/"; }
    std::string file() const { return data() + "Kolvar.dat"; }
    void write(const std::string& bytes) const { test::writeBytes(file(), bytes); }
};

// An encoded default record holds nothing but zeros and empty texts. Loading it must return true
// with code 0 and repair exactly the members set in e; every member not named in e must stay zero
// or empty.
TEST(SettingsLoad, AllZeroFileIsRepaired) {
    ProgramFolder pf;
    pf.write(encodeSettings(SettingsRecord{}));
    SettingsRecord s;
    DesignRecord d;
    int code = 0;
    ASSERT_TRUE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
    EXPECT_EQ(code, 0);

    SettingsRecord e;  // what the repairs give, member by member
    e.FileSeqNo = 1;
    e.OCustDisp = 1;
    e.SpareLong1 = 1;
    e.MarkMode = 1;
    e.DefAmbient = 40;
    e.DefPressure = 101.3f;
    e.WindSkill = 4;
    e.DefRefPrimary = 1;
    e.DefBobbinStruc = 2;
    e.DefTurnsDisplay = 1;
    e.DefCoreFamily = 1;
    e.NumberMode = 1;
    e.SketchSel = 1;
    e.OverVolt = 110;
    // OptionsTab, MatDataSel and LineSaveOff are set only to show that 0 is in range and left
    // alone. The range repairs below move 7 to 5, 2 to 0 and 3 to 1.
    e.OptionsTab = 0;
    const int32_t fig[] = {0, 360, 306, 45, 70, 190, 165, 14};
    // Zero entries of the table are filled from this list. Entry 0 is 0 in the list, so it ends up
    // 0 either way.
    for (int k = 0; k <= 7; ++k) e.LineFig(k) = fig[k];
    e.MarkLabelSel = 4;
    // The empty user folder fails the user-folder check and becomes the program folder plus
    // "User/".
    e.UserDir = pf.program() + "User/";
    e.SpareText = "序号";
    e.CoreMatEI = e.CoreMatEIF = e.CoreMatGEB = "DW36050";
    e.IsoCfgEI = "EI1";
    e.IsoCfgEIF = "CfgDef";
    e.IsoCfgGEB = "GEB1";
    e.LastLineLib = "GB6109_1_90-2";
    e.LastBobbinStruc = "王字型";
    e.SheetSel = 1;
    e.CustomerPos = 1;
    e.OrderPos = 1;
    e.MatDataSel = 0;
    e.LineSaveOff = 0;
    EXPECT_EQ(s, e);

    // The working copies reach the design record.
    EXPECT_EQ(d.Ambient, 40);
    EXPECT_EQ(d.Pressure, 101.3f);
    EXPECT_EQ(d.CoreFamily, 1);
    EXPECT_EQ(d.TurnsDisplay, 1);
    EXPECT_EQ(d.BobbinStruc, 2);  // repaired before it is copied
    // The default wire tables are not among the repaired members, so they stay empty and the
    // design's copies stay empty too.
    EXPECT_EQ(d.PriLineLib, "");
    EXPECT_EQ(d.SecLineLib, "");
}

// Runs repairSettings directly on a default record, with no file involved. The cases pin each
// range boundary: OverVolt keeps 100 and 115 but not 99.9 or 115.1; DefBobbinStruc keeps 1..3 and
// turns anything else into 2. OptionsTab is clamped (7 to 5, -2 to 0), while the others fall back
// to their defaults.
TEST(SettingsLoad, RangeRepairs) {
    struct Case {
        const char* what;
        void (*set)(SettingsRecord&);
        bool (*check)(const SettingsRecord&);
    };
    const Case cases[] = {
        {"OverVolt 99.9 -> 110", [](SettingsRecord& s) { s.OverVolt = 99.9f; },
         [](const SettingsRecord& s) { return s.OverVolt == 110; }},
        {"OverVolt 115.1 -> 110", [](SettingsRecord& s) { s.OverVolt = 115.1f; },
         [](const SettingsRecord& s) { return s.OverVolt == 110; }},
        {"OverVolt 100 stays", [](SettingsRecord& s) { s.OverVolt = 100; },
         [](const SettingsRecord& s) { return s.OverVolt == 100; }},
        {"OverVolt 115 stays", [](SettingsRecord& s) { s.OverVolt = 115; },
         [](const SettingsRecord& s) { return s.OverVolt == 115; }},
        {"MarkLabelSel 5 stays", [](SettingsRecord& s) { s.MarkLabelSel = 5; },
         [](const SettingsRecord& s) { return s.MarkLabelSel == 5; }},
        {"MarkLabelSel 6 -> 4", [](SettingsRecord& s) { s.MarkLabelSel = 6; },
         [](const SettingsRecord& s) { return s.MarkLabelSel == 4; }},
        {"MarkLabelSel -1 -> 4", [](SettingsRecord& s) { s.MarkLabelSel = -1; },
         [](const SettingsRecord& s) { return s.MarkLabelSel == 4; }},
        {"OptionsTab 7 -> 5", [](SettingsRecord& s) { s.OptionsTab = 7; },
         [](const SettingsRecord& s) { return s.OptionsTab == 5; }},
        {"OptionsTab -2 -> 0", [](SettingsRecord& s) { s.OptionsTab = -2; },
         [](const SettingsRecord& s) { return s.OptionsTab == 0; }},
        {"MatDataSel 1 stays", [](SettingsRecord& s) { s.MatDataSel = 1; },
         [](const SettingsRecord& s) { return s.MatDataSel == 1; }},
        {"MatDataSel 2 -> 0", [](SettingsRecord& s) { s.MatDataSel = 2; },
         [](const SettingsRecord& s) { return s.MatDataSel == 0; }},
        // The reference point of the user's specific loss: one of the four, or the one the
        // user-material dialog names for any other (the loss law gave no loss at all).
        {"UserPsRef 4 -> 0", [](SettingsRecord& s) { s.UserPsRef = 4; },
         [](const SettingsRecord& s) { return s.UserPsRef == 0; }},
        {"UserPsRef -1 -> 0", [](SettingsRecord& s) { s.UserPsRef = -1; },
         [](const SettingsRecord& s) { return s.UserPsRef == 0; }},
        {"UserPsRef 0.5 -> 0", [](SettingsRecord& s) { s.UserPsRef = 0.5f; },
         [](const SettingsRecord& s) { return s.UserPsRef == 0; }},
        {"UserPsRef 3 stays, the figures stay",
         [](SettingsRecord& s) {
             // UserPsRef 3 is in range, so the loss and stacking figures that go with it must come
             // through untouched.
             s.UserPsRef = 3;
             s.UserPs = 0.1f;
             s.UserStackFactor = 96;
         },
         [](const SettingsRecord& s) {
             return s.UserPsRef == 3 && s.UserPs == 0.1f && s.UserStackFactor == 96;
         }},
        {"LineSaveOff 3 -> 1", [](SettingsRecord& s) { s.LineSaveOff = 3; },
         [](const SettingsRecord& s) { return s.LineSaveOff == 1; }},
        {"LineSaveOff -1 -> 1", [](SettingsRecord& s) { s.LineSaveOff = -1; },
         [](const SettingsRecord& s) { return s.LineSaveOff == 1; }},
        {"DefBobbinStruc 0 -> 2", [](SettingsRecord& s) { s.DefBobbinStruc = 0; },
         [](const SettingsRecord& s) { return s.DefBobbinStruc == 2; }},
        {"DefBobbinStruc -1 -> 2", [](SettingsRecord& s) { s.DefBobbinStruc = -1; },
         [](const SettingsRecord& s) { return s.DefBobbinStruc == 2; }},
        {"DefBobbinStruc 4 -> 2", [](SettingsRecord& s) { s.DefBobbinStruc = 4; },
         [](const SettingsRecord& s) { return s.DefBobbinStruc == 2; }},
        {"DefBobbinStruc 1 stays", [](SettingsRecord& s) { s.DefBobbinStruc = 1; },
         [](const SettingsRecord& s) { return s.DefBobbinStruc == 1; }},
        {"DefBobbinStruc 3 stays", [](SettingsRecord& s) { s.DefBobbinStruc = 3; },
         [](const SettingsRecord& s) { return s.DefBobbinStruc == 3; }},
        {"DefCoreFamily 7 -> 1", [](SettingsRecord& s) { s.DefCoreFamily = 7; },
         [](const SettingsRecord& s) { return s.DefCoreFamily == 1; }},
        {"DefCoreFamily -1 -> 1", [](SettingsRecord& s) { s.DefCoreFamily = -1; },
         [](const SettingsRecord& s) { return s.DefCoreFamily == 1; }},
        {"DefCoreFamily 3 stays", [](SettingsRecord& s) { s.DefCoreFamily = 3; },
         [](const SettingsRecord& s) { return s.DefCoreFamily == 3; }},
        {"DefTurnsDisplay -1 -> 1", [](SettingsRecord& s) { s.DefTurnsDisplay = -1; },
         [](const SettingsRecord& s) { return s.DefTurnsDisplay == 1; }},
        {"DefTurnsDisplay 2 stays", [](SettingsRecord& s) { s.DefTurnsDisplay = 2; },
         [](const SettingsRecord& s) { return s.DefTurnsDisplay == 2; }},
        {"DefAmbient -1 -> 40", [](SettingsRecord& s) { s.DefAmbient = -1; },
         [](const SettingsRecord& s) { return s.DefAmbient == 40; }},
        {"LineFig(3) 1 stays, (0) stays 0", [](SettingsRecord& s) { s.LineFig(3) = 1; },
         [](const SettingsRecord& s) {
             // A nonzero entry is kept. LineFig(4) starts at 0 in this fresh record, so it is
             // filled with 70, while entry 0 stays 0.
             return s.LineFig(3) == 1 && s.LineFig(0) == 0 && s.LineFig(4) == 70;
         }},
        {"non-empty texts stay",
         [](SettingsRecord& s) {
             // Only empty texts are replaced; even a single space counts as a value and is kept.
             s.CoreMatEIF = "50W470";
             s.IsoCfgGEB = "GEB2";
             s.SpareText = " ";
         },
         [](const SettingsRecord& s) {
             return s.CoreMatEIF == "50W470" && s.IsoCfgGEB == "GEB2" && s.SpareText == " ";
         }},
    };
    // Each case gets a fresh record, so one case's repairs cannot feed another. Its other members
    // are all zero and get repaired as well, but the check reads only the members the case is
    // about.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord s;
        c.set(s);
        repairSettings(s);
        EXPECT_TRUE(c.check(s));
    }
}

// A bobbin structure outside 1..3 in the file is repaired before the design takes its copy,
// so the design never asks the bobbin load for a table that does not exist.
TEST(SettingsLoad, BobbinStructureOutsideItsRangeLoadsAsTheDefault) {
    // Pairs of stored value and the value expected after the load. Only 1 and 3 survive; 0, -1 and
    // 4 all become the default 2.
    const std::pair<int32_t, int32_t> cases[] = {{0, 2}, {-1, 2}, {4, 2}, {1, 1}, {3, 3}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        ProgramFolder pf;
        SettingsRecord file;
        file.DefBobbinStruc = stored;
        pf.write(encodeSettings(file));
        SettingsRecord s;
        DesignRecord d;
        int code = 0;
        ASSERT_TRUE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
        EXPECT_EQ(code, 0);
        // Both the settings record and the design's working copy must carry the repaired value,
        // which shows the repair runs before the copy.
        EXPECT_EQ(s.DefBobbinStruc, loaded);
        EXPECT_EQ(d.BobbinStruc, loaded);
    }
}

// repairUserDir keeps UserDir only if it names an existing folder holding at least one file.
// Otherwise it falls back to the program folder plus "User/", adding the "/" itself when the
// program folder lacks it.
TEST(SettingsLoad, UserFolderMustHoldAFile) {
    ProgramFolder pf;
    const std::string own = pf.program() + "User/";
    const std::string mine = pf.dir / "Designs";
    fs::create_directories(mine);
    SettingsRecord s;
    s.UserDir = mine;                // exists but holds no file: counts as missing
    repairUserDir(s, pf.dir.str());  // a program folder without its final "/"
    EXPECT_EQ(s.UserDir, own);

    // Once the folder holds a file, the stored path is kept exactly as given, final "/" included.
    test::writeBytes(fs::path(mine) / "a.Vqd", "x");
    s.UserDir = mine + "/";
    repairUserDir(s, pf.program());
    EXPECT_EQ(s.UserDir, mine + "/");

    // A folder that does not exist falls back the same way.
    s.UserDir = pf.dir / "gone/";
    repairUserDir(s, pf.program());
    EXPECT_EQ(s.UserDir, own);
}

// With no Data/Kolvar.dat at all, the load returns false with code 2014.
TEST(SettingsLoad, MissingFileGivesMessage2014) {
    ProgramFolder pf;
    SettingsRecord s;
    DesignRecord d;
    int code = 0;
    EXPECT_FALSE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
    EXPECT_EQ(code, 2014);
    fs::create_directories(pf.file());  // a folder of that name is no file either
    code = 0;
    EXPECT_FALSE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
    EXPECT_EQ(code, 2014);
}

// The load and the save touch no file beside the settings file: the user's copies of it, whatever
// their names, stay as they were.
TEST(SettingsLoad, LoadAndSaveLeaveTheFilesBesideTheSettings) {
    // Every neighbour's content names its own file, so any overwrite or swap between them would
    // fail the comparison at the end. The record is loaded, changed, and then saved.
    ProgramFolder pf;
    pf.write(encodeSettings(SettingsRecord{}));
    const fs::path data(pf.data());
    const char* const neighbours[] = {".Kolvar.dat.Q7xk2P", ".Kolvar.dat.backup", ".Kolvar.dat.2026v1",
                                      "Kolvar.dat.old"};
    for (const char* f : neighbours) test::writeBytes(data / f, std::string("copy ") + f);
    SettingsRecord s;
    DesignRecord d;
    int code = 0;
    ASSERT_TRUE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
    EXPECT_EQ(code, 0);
    s.CompanyName = "科尔瓦";
    ASSERT_EQ(KolvarModule::SaveSettings(pf.data(), s, d), FileSave::Written);
    for (const char* f : neighbours) EXPECT_EQ(test::readBytes(data / f), std::string("copy ") + f) << f;
    // Counts regular files only, so folders are not counted.
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(data)) files += e.is_regular_file();
    EXPECT_EQ(files, std::size(neighbours) + 1);  // and no temporary of the save
}

// A settings file that is there but cannot be read ends the start (2016), told by its cause and
// not as missing: the program never runs on settings it did not read. A read that fails for any
// user stands in for a file without read permission, which only an ordinary user is refused.
TEST(SettingsLoad, AFileThatCannotBeReadIsToldAndNotLoaded) {
    // Each entry of ways leaves a file at the settings path that exists but cannot be read. The
    // symlink works for every user.
    ProgramFolder pf;
    fs::create_directories(pf.data());
    std::vector<std::function<void()>> ways = {[&] { fs::create_symlink("/proc/self/mem", pf.file()); }};
    // Root is not refused on permission bits, so the chmod cases would read fine under root and
    // are added only for other users.
    if (::geteuid() != 0) {
        ways.push_back([&] {
            pf.write(encodeSettings(SettingsRecord{}));
            ASSERT_EQ(::chmod(pf.file().c_str(), 0), 0);
        });
        ways.push_back([&] {
            pf.write(encodeSettings(SettingsRecord{}));
            ASSERT_EQ(::chmod(pf.file().c_str(), 0200), 0);  // write-only
        });
    }
    for (size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(i);
        // Clears the previous case's file or link, so each case starts without one.
        fs::remove(pf.file());
        ways[i]();
        SettingsRecord s;
        s.FileSeqNo = 7;
        DesignRecord d;
        int code = 0;
        EXPECT_FALSE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
        EXPECT_EQ(code, 2016);
        EXPECT_EQ(s.FileSeqNo, 7);  // nothing taken
    }
}

// Fills every member and gives CompanyName a six-byte text. DefIsoClass holds "x", one byte, which
// moves CompanyName from 140 to 141: its count sits at 141–142 and its text at 143–148. A cut at
// 145 bytes therefore ends inside that text.
TEST(SettingsLoad, ShortOrDamagedFileLoadsAsFarAsItGoes) {
    SettingsRecord full;
    test::Filler fill;
    visitSettingsFields(full, fill);
    full.CompanyName = "科尔瓦";
    const std::string img = encodeSettings(full);

    // Cut inside CompanyName's bytes: the members before it are read, the rest stay empty.
    SettingsRecord s;
    // A value from before the decode, past the cut, must be cleared rather than left behind.
    s.LastOrderNo = "old";
    EXPECT_FALSE(decodeSettings(img.substr(0, 145), s));
    EXPECT_EQ(s.FileSeqNo, full.FileSeqNo);
    EXPECT_EQ(s.DefIsoClass, "x");
    EXPECT_EQ(s.CompanyName, "");
    EXPECT_EQ(s.LineSaveOff, 0);
    EXPECT_EQ(s.LastOrderNo, "");

    // A damaged count: nothing past it is taken, nothing is read beyond the end.
    std::string bad = img;
    // Sets DefIsoClass's count to 0xFFFF (65535), far past the end of the image. Every member
    // before 138 is fixed-width, so in this image the count sits exactly there.
    bad[138] = '\xFF';
    bad[139] = '\xFF';
    EXPECT_FALSE(decodeSettings(bad, s));
    // The members before the damaged count are still read. Because s is reused, DefIsoClass going
    // from "x" to "" shows that the decode clears what it cannot read.
    EXPECT_EQ(s.SpareInt3, full.SpareInt3);
    EXPECT_EQ(s.DefIsoClass, "");
    EXPECT_EQ(s.CostTax, 0);

    // Through the load, the repairs then apply, and the load says the file was not whole (2017).
    ProgramFolder pf;
    // Loading the damaged file still succeeds, but with code 2017. The repairs then fill the empty
    // members with their defaults, and values read before the damage, such as LineFig(1), are
    // kept.
    pf.write(bad);
    DesignRecord d;
    int code = 0;
    ASSERT_TRUE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
    EXPECT_EQ(code, 2017);
    EXPECT_EQ(s.CoreMatGEB, "DW36050");
    EXPECT_EQ(s.LastBobbinStruc, "王字型");
    EXPECT_EQ(s.SheetSel, 1);
    EXPECT_EQ(s.LineFig(1), full.LineFig(1));

    // An empty file loads as an all-zero one, and is not whole either; a whole file with more
    // bytes after the record (as an older program left it) is.
    code = 0;
    // The empty file decodes to nothing, so every member is repaired; DefAmbient becomes 40, for
    // example.
    pf.write("");
    ASSERT_TRUE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
    EXPECT_EQ(s.DefAmbient, 40);
    EXPECT_EQ(code, 2017);
    code = 0;
    // Bytes after a complete record are ignored: the code stays 0 and the record's last text still
    // loads.
    pf.write(img + "tail");
    ASSERT_TRUE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(s.CompanyName, "科尔瓦");
}

// copySettingsToDesign hands the Def* values to the design. copyDesignToSettings brings them back
// with two rules: an empty insulation class is stored as "A", and the design's primary wire table
// becomes LastLineLib only when it is not empty.
TEST(SettingsSave, WorkingCopiesAndTheTwoRules) {
    SettingsRecord s;
    s.DefPriLineLib = "AWG";
    s.DefSecLineLib = "SWG";
    s.DefIsoClass = "F";
    s.DefAmbient = 25;
    DesignRecord d;
    copySettingsToDesign(s, d);
    EXPECT_EQ(d.PriLineLib, "AWG");
    EXPECT_EQ(d.SecLineLib, "SWG");
    EXPECT_EQ(d.IsoClass, "F");
    EXPECT_EQ(d.Ambient, 25);

    d.CoreFamily = 2;
    d.BobbinStruc = 3;
    d.CoilSwap = -1;
    d.TurnsDisplay = 2;
    d.Ambient = 55;
    d.Pressure = 90.5f;
    d.RefPrimary = 2;
    d.StaticShield = -1;
    d.MagneticShield = -1;
    d.IsoClass = "";
    d.PriLineLib = "Al";
    d.SecLineLib = "CCA10";
    // Every design value set above must come back under its Def* name; the two wire tables are the
    // exception.
    copyDesignToSettings(d, s);
    EXPECT_EQ(s.DefCoreFamily, 2);
    EXPECT_EQ(s.DefBobbinStruc, 3);
    EXPECT_EQ(s.DefCoilSwap, -1);
    EXPECT_EQ(s.DefTurnsDisplay, 2);
    EXPECT_EQ(s.DefAmbient, 55);
    EXPECT_EQ(s.DefPressure, 90.5f);
    EXPECT_EQ(s.DefRefPrimary, 2);
    EXPECT_EQ(s.DefStaticShield, -1);
    EXPECT_EQ(s.DefMagneticShield, -1);
    EXPECT_EQ(s.DefIsoClass, "A");  // an empty class is stored as "A" ...
    EXPECT_EQ(d.IsoClass, "");      // ... and the design keeps its empty one
    EXPECT_EQ(s.LastLineLib, "Al");
    EXPECT_EQ(s.DefPriLineLib, "AWG");  // the wire tables are not copied back
    EXPECT_EQ(s.DefSecLineLib, "SWG");

    // An empty primary wire table leaves LastLineLib as it was.
    d.PriLineLib = "";
    copyDesignToSettings(d, s);
    EXPECT_EQ(s.LastLineLib, "Al");
}

// The file starts 200 bytes longer than the record saved back, because of the long CompanyName.
// The file on disk must equal the new image exactly, and the members the load repaired must be in
// it.
TEST(SettingsSave, SaveAfterLoadWritesTheRepairsAndReplacesTheWholeFile) {
    ProgramFolder pf;
    SettingsRecord big;
    big.CompanyName = std::string(200, 'c');
    pf.write(encodeSettings(big));
    SettingsRecord s;
    DesignRecord d;
    int code = 0;
    ASSERT_TRUE(KolvarModule::LoadSettings(pf.data(), pf.program(), s, d, code));
    s.CompanyName.clear();
    ASSERT_EQ(KolvarModule::SaveSettings(pf.data(), s, d), FileSave::Written);
    const std::string onDisk = test::readBytes(pf.file());
    EXPECT_EQ(onDisk, encodeSettings(s));  // no stale tail of the longer file
    SettingsRecord back;
    ASSERT_TRUE(decodeSettings(onDisk, back));
    // DefPressure and LastBobbinStruc come from the load's repairs. DefIsoClass is left empty by
    // the load, so its "A" can only come from the save, as in the empty-class rule above.
    EXPECT_EQ(back.DefPressure, 101.3f);
    EXPECT_EQ(back.LastBobbinStruc, "王字型");
    EXPECT_EQ(back.DefIsoClass, "A");
}

// Limits how large a file this process may write, so the save fails part of the way through. It
// must report NoSpace and leave the old bytes in place.
TEST(SettingsSave, AFailedWriteIsReportedAndTheOldFileKept) {
    ProgramFolder pf;
    SettingsRecord s;
    pf.write(encodeSettings(s));
    const std::string before = test::readBytes(pf.file());
    s.CompanyName = std::string(400, 'n');
    DesignRecord d;
    FileSave saved;
    {
        // Saved so that the limit and the signal handler can be restored right after the save.
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        // Writing past the limit raises SIGXFSZ, which ends the process unless it is ignored.
        // Ignored, the write fails with an error instead.
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim = old;
        // The new image is 358 + 400 = 758 bytes, well past the 300-byte limit.
        lim.rlim_cur = 300;  // the disk fills up half-way through the new image
        setrlimit(RLIMIT_FSIZE, &lim);
        saved = KolvarModule::SaveSettings(pf.data(), s, d);
        // Restored before any assertion, so later writes in this test and the test's own output
        // are not cut off.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }
    EXPECT_EQ(saved, FileSave::NoSpace);
    EXPECT_EQ(test::readBytes(pf.file()), before);
    // A missing Data folder must also give a result other than Written.
    EXPECT_NE(KolvarModule::SaveSettings(pf.dir / "no-such-folder/", s, d), FileSave::Written);
}

// The shipped default settings: the readable source is complete, every value is one the
// load keeps as it is, and the build turned it into the staged Data/Kolvar.dat.
TEST(DefaultSettings, SourceIsCompleteAndNeedsNoRepair) {
    // Reads the source within test::kReadBound and parses it. A parse error is printed with the
    // failure.
    std::string source;
    ASSERT_TRUE(readFile(std::string(KOLVAR_SOURCE_DIR) + "/data/settings/Kolvar.settings", source,
                         test::kReadBound));
    SettingsRecord s;
    std::string error;
    ASSERT_TRUE(parseSettingsText(source, s, error)) << error;

    // If the parsed record is unchanged after the repairs, then every shipped value is already in
    // range.
    SettingsRecord repaired = s;
    repairSettings(repaired);
    EXPECT_EQ(repaired, s);
    EXPECT_EQ(s.DefPriLineLib, "GB6109_1_90-2");
    EXPECT_EQ(s.DefSecLineLib, "GB6109_1_90-2");
    EXPECT_EQ(s.DefIsoClass, "B");
    EXPECT_EQ(s.DefAmbient, 40);
    // The first two LastSafety texts repeat the default insulation class and the ambient
    // temperature written as decimal text, "40".
    EXPECT_EQ(s.LastSafety(0), s.DefIsoClass);
    EXPECT_EQ(s.LastSafety(1), std::to_string(s.DefAmbient));
    EXPECT_EQ(s.LastBobbinStruc, "王字型");
    EXPECT_EQ(s.DefBobbinStruc, 2);
    EXPECT_EQ(s.LastFrequency, "50");

    const fs::path staged = fs::path(KOLVAR_STAGE_DIR) / "Data" / "Kolvar.dat";
    // The staged file exists only after the build has produced it; without it only the source
    // checks run.
    if (!fs::exists(staged)) GTEST_SKIP() << "Data/Kolvar.dat not built";
    EXPECT_EQ(test::readBytes(staged), encodeSettings(s));
}

}  // namespace
}  // namespace kolvar
