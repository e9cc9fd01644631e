/*
 * Tests for the core-family switch txtType_Change, the bobbin-structure switch, and the lists
 * built from the caches or the core-size library. fakeLoaders stands in for the size, iron and
 * bobbin loaders. Each logs its name with the family in effect, then either sets a message code
 * and returns or leaves a marker in the caches. The switch tests check the loader order and when
 * the new family and its data are kept or rolled back. The list tests check the filtering of cache
 * rows and how the library name is resolved.
 */
#include <gtest/gtest.h>

#include "engdata/AppContext.h"
#include "engdata/Material.h"
#include "entry/CoreSwitches.h"
#include "entry/FloatEditorRules.h"
#include "support/TestSupport.h"

using namespace kolvar;

namespace {

// Loaders that log their order, mark the scratch caches and fail where told.
entry::FamilyLoaders fakeLoaders(std::vector<std::string>& log, const std::string& failing, int code) {
    // make captures the log by reference, so the loaders it returns must not outlive the caller's
    // vector; the failing name and code are copied.
    auto make = [&log, failing, code](std::string name, int marker) {
        return [&log, failing, code, name, marker](AppContext& c) {
            // Logging the family shows that the new family is already in ctx.Design while the
            // loaders run ("size 2" after a switch from 1).
            log.push_back(name + " " + std::to_string(c.Design.CoreFamily));
            // The failing loader writes no marker, so a test can tell whether the caches of
            // earlier loaders survived.
            if (name == failing) {
                c.LastMessageCode = code;
                return;
            }
            if (name == "size") c.Caches.CoreRefCount = marker;
            if (name == "iron") c.Design.IronLib = "EIFIronLib.Mdb";
            // The bobbin loader leaves a cache holding only its count element, with count 0.
            if (name == "bobbin") c.Caches.BobbinID = Array1<int32_t>(0, 0);
            if (name == "bobbin") c.Caches.BobbinID(0) = 0;
        };
    };
    // Loaders run in this order: size, iron, bobbin. The size loader marks CoreRefCount as 7, so
    // its effect is visible afterwards.
    return {make("size", 7), make("iron", 0), make("bobbin", 0)};
}

}  // namespace

TEST(CoreSwitches, FamilySwitchTakesOverTheFamilyOnlyWhenEveryLoaderSucceeds) {
    AppContext ctx;
    ctx.Design.CoreFamily = 1;
    ctx.Design.IronLib = "EIIronLib";
    ctx.Caches.CoreRefCount = 3;
    std::vector<std::string> log;

    const auto ok = entry::txtType_Change(ctx, "EI型单相变压器(常用)", fakeLoaders(log, "", 0));
    EXPECT_EQ(log, (std::vector<std::string>{"size 2", "iron 2", "bobbin 2"}));
    EXPECT_TRUE(ok.typeText);
    EXPECT_EQ(ok.problem.message, 0);
    EXPECT_EQ(ok.statusText, "设计EI型单相变压器(常用)");
    EXPECT_EQ(ctx.Design.CoreFamily, 2);
    EXPECT_EQ(ctx.Design.IronLib, "EIFIronLib.Mdb");
    EXPECT_EQ(ctx.Caches.CoreRefCount, 7);

    // The second loader fails: one code, the third does not run, nothing of ctx changes.
    log.clear();
    const EngCaches before = ctx.Caches;
    // Switching to family 3 with the iron loader failing: the loaders ran under family 3, but
    // family, library and caches return to their family-2 state. The code is moved from
    // LastMessageCode into problem.message.
    const auto failed = entry::txtType_Change(ctx, "EI型单相变压器(GEB)", fakeLoaders(log, "iron", 2025));
    EXPECT_EQ(log, (std::vector<std::string>{"size 3", "iron 3"}));
    EXPECT_EQ(failed.problem.message, 2025);
    EXPECT_TRUE(failed.statusText.empty());
    EXPECT_EQ(ctx.Design.CoreFamily, 2);
    EXPECT_EQ(ctx.Design.IronLib, "EIFIronLib.Mdb");
    EXPECT_TRUE(ctx.Caches == before);
    EXPECT_EQ(ctx.LastMessageCode, 0);

    // A text that is no type text (a trailing blank) runs nothing.
    log.clear();
    // With a trailing blank the text is not taken as a type text: no loader runs and typeText is
    // false.
    EXPECT_FALSE(entry::txtType_Change(ctx, "EI型单相变压器(GEB) ", fakeLoaders(log, "", 0)).typeText);
    EXPECT_TRUE(log.empty());
}

// A design read with a family whose data load only in part stays in that family: what loaded
// comes in, the caches of the failed loader and those after it are left empty, and the status
// text names the family. Refused for another family, nothing changes (above).
TEST(CoreSwitches, ARefusalForTheDesignsOwnFamilyKeepsNoDataOfAnother) {
    // One loader failure: the failing loader, its code, CoreRefCount afterwards, and whether the
    // bobbin loader ran.
    struct Case {
        const char* failing;
        int code;
        int sizes;         // the core-size count afterwards
        bool bobbinsRead;  // the bobbin loader ran
    };
    // A size failure leaves 0 core sizes; an iron failure keeps the size loader's 7; a bobbin
    // failure keeps 7 after the iron loader also ran.
    const Case cases[] = {{"size", 2022, 0, false}, {"iron", 2025, 7, false}, {"bobbin", 1301, 7, true}};
    for (const Case& c : cases) {
        AppContext ctx;
        ctx.Caches.CoreRefCount = 3;
        // Preset caches: IronSpecID with upper bound 2, which the fake iron loader never writes,
        // and a BobbinID count of 1. Whether they are emptied shows which caches the refusal
        // clears.
        ctx.Caches.IronSpecID = Array1<std::string>(0, 2);
        ctx.Caches.BobbinID = Array1<int32_t>(0, 1);
        ctx.Caches.BobbinID(0) = 1;
        // Family 3 is the family of the GEB text itself, so this is a refusal for the design's own
        // family and partial data is kept, unlike the rollback above.
        ctx.Design.CoreFamily = 3;  // the design just read
        std::vector<std::string> log;
        const auto r = entry::txtType_Change(ctx, "EI型单相变压器(GEB)", fakeLoaders(log, c.failing, c.code));
        EXPECT_EQ(r.problem.message, c.code) << c.failing;
        EXPECT_EQ(r.statusText, "设计EI型单相变压器(GEB)") << c.failing;
        EXPECT_EQ(ctx.Design.CoreFamily, 3) << c.failing;
        EXPECT_EQ(ctx.Caches.CoreRefCount, c.sizes) << c.failing;
        // An empty cache holds its count element only.
        EXPECT_EQ(ctx.Caches.IronSpecID.upper(), c.bobbinsRead ? 2 : 0) << c.failing;
        EXPECT_EQ(ctx.Caches.BobbinID.upper(), 0) << c.failing;
        EXPECT_EQ(ctx.Caches.BobbinID(0), 0) << c.failing;
        // The expected log length follows the failing loader: 3 when the bobbin loader ran, 2 for
        // an iron failure, 1 for a size failure.
        EXPECT_EQ(log.size(), c.bobbinsRead ? 3u : std::string(c.failing) == "iron" ? 2u : 1u) << c.failing;
        EXPECT_EQ(ctx.LastMessageCode, 0) << c.failing;
    }
}

// Uses the real loaders on a copy of the program's files: family 2 loads first under bobbin
// structure 1.
TEST(CoreSwitches, GebWithTheWangStructureReloadsNothing) {
    test::ProgramCopy prog;
    AppContext ctx;
    ctx.Dirs.setProgramDir(prog.dir().string() + "/");
    ctx.Design.CoreFamily = 2;
    ctx.Design.BobbinStruc = 1;
    ASSERT_EQ(entry::txtType_Change(ctx, "EI型单相变压器(常用)").problem.message, 0);
    ASSERT_GT(ctx.Caches.BobbinID(0), 0);
    const EngCaches before = ctx.Caches;
    // Under structure 2, switching to GEB is refused with 1301, and family and caches stay exactly
    // as loaded for family 2.
    ctx.Design.BobbinStruc = 2;
    const auto r = entry::txtType_Change(ctx, "EI型单相变压器(GEB)");
    EXPECT_EQ(r.problem.message, 1301);
    EXPECT_EQ(ctx.Design.CoreFamily, 2);
    EXPECT_TRUE(ctx.Caches == before);
}

TEST(CoreSwitches, StructureSwitchAndTheFixedLists) {
    AppContext ctx;
    ctx.Settings.DefBobbinStruc = 2;
    // This structure text sets both the default and the design's bobbin structure to 3.
    entry::txtStrucE_Change(ctx, "抽屉式");
    EXPECT_EQ(ctx.Settings.DefBobbinStruc, 3);
    EXPECT_EQ(ctx.Design.BobbinStruc, 3);
    ctx.Design.BobbinStruc = 0;
    // With the design's structure reset to 0, the text with a trailing blank still leaves both at
    // 3.
    entry::txtStrucE_Change(ctx, "抽屉式 ");
    EXPECT_EQ(ctx.Settings.DefBobbinStruc, 3);
    EXPECT_EQ(ctx.Design.BobbinStruc, 3);
    // coreMaterialList gives the grades of the initialised material table in this order.
    mdlData::InitMaterialTable(ctx);
    EXPECT_EQ(entry::coreMaterialList(ctx.Caches),
              (std::vector<std::string>{"DW36050", "50WW1000", "B50A1000", "H50", "50H1000"}));
}

TEST(CoreSwitches, StackListHoldsTheMarkedSelectedBobbinsOfTheSize) {
    EngCaches c;
    // A bobbin row: the size name, the thickness (stored in BobbinData column 1) and the selected
    // and SP flags, where -1 marks a set flag.
    struct Row {
        const char* sizeName;
        float thick;
        int16_t selected, sp;
    };
    const Row rows[] = {{"EI48", 16, -1, -1},
                        {"EI48", 16, -1, 0},
                        {"EI48", 20, -1, -1},
                        {"EI57", 12.5f, -1, -1},
                        {"EI48", 25, 0, -1}};
    const int n = 5;
    c.BobbinID = Array1<int32_t>(0, n);
    c.BobbinSpecID = Array1<std::string>(0, n);
    c.BobbinSelected = Array1<int16_t>(0, n);
    c.BobbinSPSelect = Array1<int16_t>(0, n);
    c.BobbinData = Array2<float>(0, n, 0, 7);
    // BobbinID(0) holds the row count that LoadIronThickList reads up to.
    c.BobbinID(0) = n;
    for (int i = 1; i <= n; ++i) {
        c.BobbinSpecID(i) = rows[i - 1].sizeName;
        c.BobbinData(i, 1) = rows[i - 1].thick;
        c.BobbinSelected(i) = rows[i - 1].selected;
        c.BobbinSPSelect(i) = rows[i - 1].sp;
    }
    // Only EI48 rows with both flags set qualify: 16 and 20. Row 2 fails its SP flag and row 5 its
    // selected flag. The size name is trimmed but matched case-sensitively, so "ei48" gives
    // nothing; 12.5 is listed as "12.5".
    EXPECT_EQ(entry::LoadIronThickList(c, " EI48 "), (std::vector<std::string>{"16", "20"}));
    EXPECT_EQ(entry::LoadIronThickList(c, "EI57"), std::vector<std::string>{"12.5"});
    EXPECT_TRUE(entry::LoadIronThickList(c, "").empty());
    EXPECT_TRUE(entry::LoadIronThickList(c, "ei48").empty());
    // A count beyond the cache: the items read before stay.
    c.BobbinID(0) = 9;
    EXPECT_EQ(entry::LoadIronThickList(c, "EI48"), (std::vector<std::string>{"16", "20"}));
}

TEST(CoreSwitches, CoreSizeListReadsTheLibraryWithOrWithoutItsExtension) {
    test::ProgramCopy prog;
    AppContext ctx;
    ctx.Dirs.setProgramDir(prog.dir().string() + "/");
    ctx.Design.CoreFamily = 2;
    ctx.Design.IronLib = "EIFIronLib";
    // The library name resolves to the same path with or without its ".mdb" extension. Its SysIron
    // table's SpecID list starts with EI28.
    const auto bare = entry::coreSizeLibrary(ctx);
    ctx.Design.IronLib = "EIFIronLib.mdb";
    const auto full = entry::coreSizeLibrary(ctx);
    ASSERT_TRUE(bare && full);
    EXPECT_EQ(*bare, *full);
    std::vector<std::string> sizes;
    EXPECT_EQ(entry::LoadFloatList(*full, "SysIron", "SpecID", sizes), entry::FillResult::Shown);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), "EI28");
    // A name with a path in it reads nothing; no family leaves the list alone.
    ctx.Design.IronLib = "../Lib/EIFIronLib";
    EXPECT_EQ(entry::coreSizeLibrary(ctx), std::string());
    ctx.Design.CoreFamily = 0;
    EXPECT_FALSE(entry::coreSizeLibrary(ctx).has_value());
}
