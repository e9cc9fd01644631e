// What the winding grids' lead marks and the transformer-type box keep through the design-file
// commands, as the user meets them in the whole window: a winding row emptied after a design,
// a mark put on an empty row, the colour cells after New, a mark of two words, and a design
// whose core family cannot load all its data.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>

#include "app/kolvar/MainWindowFixture.h"
#include "base/Gbk.h"
#include "base/Text.h"
#include "entry/ui/ColorPalette.h"
#include "shell/DesignFile.h"
#include "shell/MessageIds.h"
#include "uikit/Colors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/QtColors.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::Sheet;
using kolvar::uikit::FlexGrid;

namespace {

constexpr uint32_t kRed = 0x0000FFu;    // 红 as a cell keeps it
constexpr uint32_t kBlack = 0x000001u;  // 黑
constexpr uint32_t kGreen = 0x00A000u;  // 绿

class LeadMarks : public kolvar::test::DesignFolderFixture {
protected:
    MainWindow& start() {
        MainWindow& w = runActive();
        ctx.Settings.UserDir = folder.str() + "/";
        ctx.Settings.NumberMode = 1;
        return w;
    }
};

// The colours a cell shows, as plain RGB.
std::pair<uint32_t, uint32_t> shown(const FlexGrid* g, int row, int col) {
    const uikit::TextGrid& t = g->data();
    return {uikit::toRgb(t.shownBackColor(row, col)), uikit::toRgb(t.shownForeColor(row, col))};
}

}  // namespace

// A winding emptied after a design leaves nothing of itself in the file or on the sheets: its
// mark and colour go with it, and its old results do not show under an empty label. A mark put
// on a row that holds no winding is kept.
TEST_F(LeadMarks, AnEmptiedRowKeepsNoMarkAndShowsNoResults) {
    MainWindow& w = start();
    typeTwoSecondaries(w);
    markWithPalette(w, "MSFlexGrid3", 1, 1, "红");
    designWithF5(w);
    FlexGrid* results = grid(w, "MSFlexGrid13");
    ASSERT_EQ(results->TextMatrix(1, 0), QStringLiteral("5 - 6"));
    ASSERT_FALSE(results->TextMatrix(1, 3).isEmpty());

    // Row 1 emptied with the popup's clearing modes: numbers and values, the mark's name, its
    // colour. A mark on row 3, which holds no winding.
    w.runCommand("mnuViewTech");
    FlexGrid* sec = grid(w, "MSFlexGrid3");
    chooseMode(w, "mnuNumbClearCell");
    for (int c : {0, 2, 4, 5}) test::clickCell(sec, 1, c);
    chooseMode(w, "mnuCharClearCell");
    test::clickCell(sec, 1, 1);
    chooseMode(w, "mnuListColorClearCell");
    test::clickCell(sec, 1, 1);
    markWithPalette(w, "MSFlexGrid3", 3, 3, "绿");

    const DesignRecord saved = saveAs(w, "emptied.Vqd");
    EXPECT_EQ(Trim(saved.SecLeadNo(1, 0)), "");
    EXPECT_EQ(Trim(saved.SecLeadMark(1, 0)), "");
    EXPECT_EQ(static_cast<uint32_t>(saved.SecLeadColor(1, 0)), uikit::kWhite);
    EXPECT_EQ(static_cast<uint32_t>(saved.SecLeadColor(1, 2)), uikit::kSysButtonText);
    EXPECT_EQ(Trim(saved.SecLeadMark(3, 1)), "绿");
    EXPECT_EQ(static_cast<uint32_t>(saved.SecLeadColor(3, 1)), kGreen);
    EXPECT_EQ(static_cast<uint32_t>(saved.SecLeadColor(3, 3)), kGreen ^ 0xFFFFFFu);

    newDesign(w);
    open(w, "emptied.Vqd");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_EQ(sec->TextMatrix(1, 1), QString());
    EXPECT_EQ(shown(sec, 1, 1), shown(sec, 5, 1));  // unmarked, as a row never marked
    EXPECT_EQ(sec->TextMatrix(3, 3), QStringLiteral("绿"));
    EXPECT_EQ(sec->data().cellBackColor(3, 3), kGreen);
    // The file holds no results for the emptied row, nor for the winding kept (they were the
    // design's of two windings): the production sheet shows none either.
    EXPECT_EQ(saved.SecondaryTable(1, DesignCol::SecTurns), 0.0f);
    EXPECT_EQ(saved.SecondaryTable(1, DesignCol::SecWireDia), 0.0f);
    EXPECT_EQ(saved.SecondaryTable(0, DesignCol::SecTurns), 0.0f);
    w.runCommand("mnuViewMake");
    FlexGrid* made = grid(w, "MSFlexGrid9");
    EXPECT_EQ(made->TextMatrix(0, 0), QStringLiteral("3"));
    EXPECT_EQ(made->TextMatrix(0, 4), QString());
    for (int c = 0; c < made->Cols(); ++c) EXPECT_EQ(made->TextMatrix(1, c), QString()) << "column " << c;

    // The simulation sheet of the opened design, and after a new design of the same inputs.
    for (bool designed : {false, true}) {
        if (designed)
            designWithF5(w);
        else
            w.runCommand("mnuViewEmulPlus");
        EXPECT_EQ(results->TextMatrix(0, 0), QStringLiteral("3 - 4")) << designed;
        EXPECT_EQ(results->TextMatrix(0, 3).isEmpty(), !designed);
        for (int c = 0; c < results->Cols(); ++c)
            EXPECT_EQ(results->TextMatrix(1, c), QString())
                << "column " << c << (designed ? " after F5" : "");
    }
}

// After New every lead-colour cell, the shield's included, is unmarked: a name typed where a
// coloured mark stood shows in the colours of a cell never marked, and those colours are what
// the file keeps and the window shows again.
TEST_F(LeadMarks, NewLeavesEveryColourCellUnmarked) {
    MainWindow& w = start();
    shieldOn(w);
    struct Cell {
        const char* grid;
        int row, col;
        const char* colour;  // the palette's colour marked before New
        const char* typed;   // the name typed after it
    };
    const Cell cells[] = {
        {"MSFlexGrid1", 0, 1, "红", "Red"},
        {"MSFlexGrid1", 0, 3, "黑", "Black"},
        {"MSFlexGrid3", 2, 3, "红", "Red"},
        {"MSFlexGrid2", 0, 1, "绿", "Zz"},
    };
    // What a fresh start shows in a colour cell nobody touched.
    const auto fresh = shown(grid(w, "MSFlexGrid3"), 6, 1);
    ASSERT_EQ(fresh, std::make_pair(0xFFFFFFu, 0x000000u));
    for (const Cell& c : cells) markWithPalette(w, c.grid, c.row, c.col, c.colour);
    ASSERT_EQ(grid(w, "MSFlexGrid1")->data().cellBackColor(0, 3), kBlack);

    newDesign(w);
    ASSERT_NE(ctx.Design.StaticShield, 0);
    chooseMode(w, "mnuListCharMark");
    for (const Cell& c : cells) {
        typeCell(w, c.grid, c.row, c.col, c.typed);
        EXPECT_EQ(shown(grid(w, c.grid), c.row, c.col), fresh) << c.grid << " " << c.row << "," << c.col;
        EXPECT_EQ(grid(w, c.grid)->data().cellForeColor(c.row, c.col), uikit::kSysButtonText) << c.grid;
    }

    typeCell(w, "MSFlexGrid1", 0, 0, "1");
    const DesignRecord saved = saveAs(w, "new.Vqd");
    for (int k = 0; k <= 1; ++k) {
        EXPECT_EQ(saved.PriLeadColor(0, k), 0) << k;
        EXPECT_EQ(static_cast<uint32_t>(saved.PriLeadColor(0, 2 + k)), uikit::kSysButtonText) << k;
    }
    EXPECT_EQ(saved.SecLeadColor(2, 1), 0);
    EXPECT_EQ(static_cast<uint32_t>(saved.SecLeadColor(2, 3)), uikit::kSysButtonText);
    EXPECT_EQ(saved.ShieldLeadColor(0), 0);
    EXPECT_EQ(static_cast<uint32_t>(saved.ShieldLeadColor(2)), uikit::kSysButtonText);
    EXPECT_EQ(Trim(saved.ShieldLeadMark(0)), "Zz");

    newDesign(w);
    open(w, "new.Vqd");
    for (const Cell& c : cells) {
        EXPECT_EQ(grid(w, c.grid)->TextMatrix(c.row, c.col), QString::fromUtf8(c.typed));
        EXPECT_EQ(shown(grid(w, c.grid), c.row, c.col), fresh) << c.grid << " " << c.row << "," << c.col;
    }
}

// A mark keeps the text typed, blanks between its words included, through Save, Open and the
// next Save; lead numbers keep their first word.
TEST_F(LeadMarks, AMarkOfTwoWordsSurvivesSaveOpenAndSave) {
    MainWindow& w = start();
    shieldOn(w);
    chooseMode(w, "mnuListCharMark");
    struct Mark {
        const char* grid;
        int row, col;
        const char* text;
    };
    const Mark marks[] = {
        {"MSFlexGrid1", 0, 1, "A B"}, {"MSFlexGrid3", 0, 3, "x y"}, {"MSFlexGrid2", 1, 1, "C  D"}};
    for (const Mark& m : marks) typeCell(w, m.grid, m.row, m.col, m.text);
    auto check = [&](const DesignRecord& d, const char* when) {
        EXPECT_EQ(d.PriLeadMark(0, 0), fixedText("A B", 8)) << when;
        EXPECT_EQ(d.SecLeadMark(0, 1), fixedText("x y", 8)) << when;
        EXPECT_EQ(d.ShieldLeadMark(1), fixedText("C  D", 8)) << when;
    };
    check(saveAs(w, "marks.Vqd"), "first save");

    newDesign(w);
    open(w, "marks.Vqd");
    for (const Mark& m : marks)
        EXPECT_EQ(grid(w, m.grid)->TextMatrix(m.row, m.col), QString::fromUtf8(m.text));
    // The production sheet gives the workshop the marks as typed too.
    w.runCommand("mnuViewMake");
    EXPECT_EQ(grid(w, "MSFlexGrid7")->TextMatrix(0, 1), QStringLiteral("A B"));
    EXPECT_EQ(grid(w, "MSFlexGrid9")->TextMatrix(0, 3), QStringLiteral("x y"));
    EXPECT_EQ(grid(w, "MSFlexGrid8")->TextMatrix(1, 1), QStringLiteral("C  D"));
    w.runCommand("mnuFileSave");
    DesignRecord again;
    ASSERT_TRUE(readDesignFile(file("marks.Vqd"), again));
    check(again, "second save");
}

// A design read from a file whose family cannot load all its data (GEB has no two-section
// bobbins) is shown in its own family: the type box, the status bar and the loaded data all
// name it, no bobbin of the family shown before stays, and the user is told once.
TEST_F(LeadMarks, AnOpenedDesignWhoseFamilyLoadsInPartStaysInItsFamily) {
    MainWindow& w = start();
    ASSERT_NE(ctx.Design.CoreFamily, 3);
    ASSERT_GT(ctx.Caches.BobbinID(0), 0);
    DesignRecord d = saveAs(w, "geb.Vqd");
    // One primary and one secondary, so that the inputs pass their checks when shown.
    d.PriLeadNo(0, 0) = fixedText("1", 6);
    d.PriLeadNo(0, 1) = fixedText("2", 6);
    d.PrimaryTable(0, DesignCol::PriVolt) = 220;
    d.SecLeadNo(0, 0) = fixedText("3", 6);
    d.SecLeadNo(0, 1) = fixedText("4", 6);
    d.SecondaryTable(0, DesignCol::SecVolt) = 12;
    d.SecondaryTable(0, DesignCol::SecCur) = 1;
    d.CoreFamily = 3;
    d.IronLib = "GEBIronLib";
    d.BobbinStruc = 2;
    ASSERT_EQ(writeDesignFile(file("geb.Vqd"), d), FileSave::Written);

    newDesign(w);
    open(w, "geb.Vqd");
    EXPECT_EQ(box.codes(), std::vector<int>{msg::BobbinTwoSectionIncomplete});
    const QString geb = QStringLiteral("EI型单相变压器(GEB)");
    EXPECT_EQ(test::box(w, "txtType")->text(), geb);
    EXPECT_EQ(test::panelText(w, 2), QStringLiteral("设计") + geb);
    EXPECT_EQ(test::box(w, "txtStrucE")->text(), QStringLiteral("王字型"));
    EXPECT_EQ(ctx.Design.CoreFamily, 3);
    // The core sizes and the core table are GEB's; there are no bobbins.
    ASSERT_GT(ctx.Caches.CoreRefCount, 0);
    for (int k = 1; k <= ctx.Caches.CoreRefCount; ++k)
        EXPECT_EQ(ctx.Caches.CoreRefSpec(k).rfind("GE", 0), 0u) << ctx.Caches.CoreRefSpec(k);
    ASSERT_GE(ctx.Caches.IronSpecID.upper(), 1);
    EXPECT_EQ(ctx.Caches.IronSpecID(1).rfind("GE", 0), 0u) << ctx.Caches.IronSpecID(1);
    EXPECT_EQ(ctx.Caches.BobbinID(0), 0);

    // Opened once more, with the box already showing the family: told once again.
    box.clear();
    open(w, "geb.Vqd");
    EXPECT_EQ(box.codes(), std::vector<int>{msg::BobbinTwoSectionIncomplete});
    EXPECT_EQ(test::panelText(w, 2), QStringLiteral("设计") + geb);
}

// Every sheet shows one design: a lead's colour changed or cleared after the design shows on the
// lead-out figure's dot as on the production grid, the saved file's dot agrees, and Open shows it
// again. A file whose dots an earlier save left behind its leads shows the leads' colours.
TEST_F(LeadMarks, TheLeadOutDotsShowTheLeadColoursAfterAChangeAndASave) {
    MainWindow& w = start();
    typeTwoSecondaries(w);
    markWithPalette(w, "MSFlexGrid3", 0, 1, "红");
    markWithPalette(w, "MSFlexGrid3", 1, 3, "红");
    designWithF5(w);

    // Slots 11 and 14: the start of the first secondary and the end of the second.
    auto dot = [&w](int k) {
        return test::control<QLabel>(w, QStringLiteral("lblColor_%1").arg(k))
            ->palette()
            .color(QPalette::WindowText);
    };
    w.runCommand("mnuViewMake");
    ASSERT_EQ(dot(11), uikit::fromBgr(kRed));
    ASSERT_EQ(dot(14), uikit::fromBgr(kRed));

    w.runCommand("mnuViewTech");
    markWithPalette(w, "MSFlexGrid3", 0, 1, "绿");
    chooseMode(w, "mnuListColorClearCell");
    test::clickCell(grid(w, "MSFlexGrid3"), 1, 3);
    const DesignRecord saved = saveAs(w, "colours.Vqd");
    EXPECT_EQ(static_cast<uint32_t>(saved.SecLeadColor(0, 0)), kGreen);
    EXPECT_EQ(saved.MarkDotColor(11), saved.SecLeadColor(0, 0));
    EXPECT_NE(static_cast<uint32_t>(saved.SecLeadColor(1, 1)), kRed);
    EXPECT_EQ(saved.MarkDotColor(14), saved.SecLeadColor(1, 1));
    EXPECT_GT(saved.MarkTextX(14), 0) << "the design stays";

    FlexGrid* made = grid(w, "MSFlexGrid9");
    auto agree = [&](const char* when) {
        w.runCommand("mnuViewMake");
        EXPECT_EQ(made->data().cellBackColor(0, 1), kGreen) << when;
        EXPECT_EQ(dot(11), uikit::fromBgr(kGreen)) << when;
        EXPECT_EQ(dot(14), uikit::fromBgr(static_cast<uint32_t>(saved.SecLeadColor(1, 1)))) << when;
    };
    agree("saved");
    newDesign(w);
    open(w, "colours.Vqd");
    agree("opened");

    DesignRecord stale = saved;
    stale.MarkDotColor(11) = static_cast<int32_t>(kRed);
    stale.MarkDotColor(14) = static_cast<int32_t>(kRed);
    ASSERT_EQ(writeDesignFile(file("stale.Vqd"), stale), FileSave::Written);
    newDesign(w);
    open(w, "stale.Vqd");
    agree("a file with stale dots opened");
    EXPECT_EQ(box.codes(), std::vector<int>{});
}
