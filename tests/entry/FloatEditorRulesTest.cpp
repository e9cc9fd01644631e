/*
 * Tests for the floating pick-list editor's rules: reading one field of a library table into a
 * list, showing the editor only after a complete fill, and the right-edge rule in whole pixels.
 * openFloatEditor's order of calls is recorded on FakeEditor and FakeTargets. loadNamedEntries
 * reads group names and returns message codes for missing, incomplete or non-database libraries.
 * makeLibrary builds a temporary database whose tables hold a duplicate, a Null, an empty table,
 * and empty or Null names.
 */
#include <gtest/gtest.h>

#include "db/Database.h"
#include "engdata/AppContext.h"
#include "entry/FakeTargets.h"
#include "entry/FloatEditorRules.h"
#include "entry/PickListRules.h"
#include "support/TestSupport.h"

using namespace kolvar;
using entry::FillResult;
using kolvar::test::FakeEditor;
using kolvar::test::FakeTargets;

namespace {

// A small library: table T with "10", Null, "10"; an empty table E; table Group with names.
std::string makeLibrary(const test::TempDir& dir, const std::string& name) {
    const std::string path = dir / name;
    db::Database d = db::Database::create(path);
    // The Group table name is quoted in the SQL because GROUP is a reserved word.
    d.execScript(
        "CREATE TABLE T (Value TEXT(10));"
        "INSERT INTO T VALUES ('10'); INSERT INTO T VALUES (NULL); INSERT INTO T VALUES ('10');"
        "CREATE TABLE E (Value TEXT(10));"
        "CREATE TABLE \"Group\" (Name TEXT(20));"
        "INSERT INTO \"Group\" VALUES ('一组'); INSERT INTO \"Group\" VALUES ('');"
        "INSERT INTO \"Group\" VALUES (NULL); INSERT INTO \"Group\" VALUES ('二组');");
    d.close();
    return path;
}

}  // namespace

TEST(FloatEditorRules, LoadFloatListKeepsStoredOrderNullsAndDuplicates) {
    test::TempDir dir;
    const std::string lib = makeLibrary(dir, "TechLib.mdb");
    std::vector<std::string> entries;
    // Stored order and duplicates are kept, and the Null comes back as an empty string.
    EXPECT_EQ(entry::LoadFloatList(lib, "T", "Value", entries), FillResult::Shown);
    EXPECT_EQ(entries, (std::vector<std::string>{"10", "", "10"}));
    // An empty table still counts as Shown. The same vector comes back empty, so each fill
    // replaces its contents rather than appending.
    EXPECT_EQ(entry::LoadFloatList(lib, "E", "Value", entries), FillResult::Shown);
    EXPECT_TRUE(entries.empty());
    // Failures: an empty argument opens nothing; a missing table, field or file.
    const std::vector<std::array<std::string, 3>> failing = {
        {lib, "", "Value"},        {"", "T", "Value"}, {lib, "T", ""},
        {lib, "Missing", "Value"}, {lib, "T", "Nope"}, {dir / "none.mdb", "T", "Value"}};
    // Each case (an empty path, table or field, a missing table or field, a missing file) gives
    // Hidden.
    for (const auto& [p, t, f] : failing)
        EXPECT_EQ(entry::LoadFloatList(p, t, f, entries), FillResult::Hidden) << t;
}

TEST(FloatEditorRules, FillsShowTheEditorOnlyWhenComplete) {
    test::TempDir dir;
    const std::string lib = makeLibrary(dir, "TechLib.mdb");
    FakeEditor ed;
    EXPECT_EQ(entry::fillFromLibrary(ed, lib, "Missing", "Value"), FillResult::Hidden);
    EXPECT_FALSE(ed.shown());
    EXPECT_EQ(entry::fillFromLibrary(ed, lib, "T", "Value"), FillResult::Shown);
    EXPECT_TRUE(ed.shown());
    EXPECT_EQ(ed.items.size(), 3u);
    // fillWithItems shows the editor again after it was hidden.
    ed.setShown(false);
    entry::fillWithItems(ed, {"工字型", "王字型", "抽屉式"});
    EXPECT_TRUE(ed.shown());
    EXPECT_EQ(ed.items.size(), 3u);
}

TEST(FloatEditorRules, RightEdgeRuleCountsWholePixels) {
    // 735 twips are 49 pixels: the rightmost 11 begin at pixel 38.
    EXPECT_TRUE(entry::onRightEdge(735, 38));
    EXPECT_FALSE(entry::onRightEdge(735, 37));
    EXPECT_TRUE(entry::onRightEdge(735, 60));
    // Twips become pixels by division by 15, rounded down: 569 gives 37.
    EXPECT_EQ(entry::mouseXPixels(38 * 15), 38);
    EXPECT_EQ(entry::mouseXPixels(38 * 15 - 1), 37);
    EXPECT_EQ(entry::mouseXPixels(0), 0);
}

TEST(FloatEditorRules, OpenerNamesTheTargetBeforeItSetsTheText) {
    AppContext ctx;
    FakeTargets targets;
    FakeEditor ed;
    entry::EditTarget target;
    // Text changes in the editor go to cboFloat_Change, as in the window. The opener must
    // therefore name the target before it sets the text, or the new text would land in the box
    // that was open before.
    ed.typed = [&] { entry::cboFloat_Change(ctx, target, targets, ed.text); };
    targets.boxes[entry::InputBox::FluxDensity] = "1.2";
    targets.boxes[entry::InputBox::LengthLimit] = "50";
    auto openOver = [&](const char* frame, const char* box, bool focus) {
        entry::FloatOpening o;
        o.frame = frame;
        o.control = box;
        o.left = 3870;
        o.top = 585;
        o.width = 735;
        o.focus = focus;
        return entry::openFloatEditor(
            target, ed, o,
            [&] {
                return entry::fillWithItems(ed, {"1.5", "1.6"});
            },
            [&] { return targets.boxes[*entry::inputBoxNamed(box)]; });
    };
    // The expected order: set the container, fill (clear, then show), place, set the text read
    // from the box, and focus last.
    openOver("fraData", "txtB", true);
    EXPECT_EQ(ed.log, (std::vector<std::string>{"container fraData", "clear", "show", "place 3870 585 735",
                                                "text 1.2", "focus"}));
    openOver("fraStrucE", "txtLenE", false);
    EXPECT_EQ(target.mActFraName, "fraStrucE");
    EXPECT_EQ(target.mActCtlName, "txtLenE");
    // Reopening over txtLenE sets the editor text to "50", which fires the change hook. Because
    // the target was already renamed, the text goes back into LengthLimit and FluxDensity keeps
    // "1.2".
    EXPECT_EQ(targets.boxes[entry::InputBox::FluxDensity], "1.2");
    EXPECT_EQ(targets.boxes[entry::InputBox::LengthLimit], "50");
    EXPECT_EQ(ed.log.back(), "text 50");  // no focus for this opening

    // A cell opener sets the cell first; a failed fill leaves the editor hidden and unfocused.
    ed.log.clear();
    entry::FloatOpening o;
    o.frame = "fraSafe";
    o.control = "MSFlexGrid4";
    // A cell opening also records the cell's row and column in the target.
    o.cell = true;
    o.row = 2;
    o.col = 3;
    // An empty library path fails the fill. The text is still set to the box's "x", but the editor
    // stays hidden and gets no focus.
    EXPECT_EQ(
        entry::openFloatEditor(
            target, ed, o, [&] { return entry::fillFromLibrary(ed, "", "T", "Value"); }, [] { return "x"; }),
        FillResult::Hidden);
    EXPECT_EQ(target.mRow, 2);
    EXPECT_EQ(target.mCol, 3);
    EXPECT_FALSE(ed.shown());
    EXPECT_EQ(ed.log.back(), "text x");
    // A fill that stops (the opener reported a problem) ends after the names.
    ed.log.clear();
    o.control = "Text4";
    // A Stopped fill ends after the names are set: only the container is logged, with no clear,
    // place or text.
    EXPECT_EQ(entry::openFloatEditor(
                  target, ed, o, [] { return FillResult::Stopped; }, [] { return "y"; }),
              FillResult::Stopped);
    EXPECT_EQ(target.mActCtlName, "Text4");
    EXPECT_EQ(ed.log, std::vector<std::string>{"container fraSafe"});
}

TEST(FloatEditorRules, OwnLoopsSkipEmptyNamesAndReportMissingOrDamagedLibraries) {
    test::TempDir dir;
    makeLibrary(dir, "WorkLib.mdb");
    const std::string libDir = dir.str() + "/";
    std::vector<std::string> names;
    // Empty and Null names are skipped and stored order is kept.
    EXPECT_EQ(entry::loadNamedEntries(libDir, "WorkLib.Mdb", "Group", msg::WorkLibMissing, names).message, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"一组", "二组"}));
    EXPECT_EQ(
        entry::loadNamedEntries(libDir, "TechLib.Mdb", "WindingMode", msg::TechLibMissing, names).message,
        2004);
    // A missing table gives 1315 and leaves the list empty.
    EXPECT_EQ(entry::loadNamedEntries(libDir, "WorkLib.Mdb", "Missing", msg::WorkLibMissing, names).message,
              1315);
    EXPECT_TRUE(names.empty());
    // A file that is no database is told as that (1381), not as a damaged library.
    test::writeBytes(dir.path() / "TechLib.mdb", "not a database at all");
    EXPECT_EQ(
        entry::loadNamedEntries(libDir, "TechLib.Mdb", "WindingMode", msg::TechLibMissing, names).message,
        1381);
}
