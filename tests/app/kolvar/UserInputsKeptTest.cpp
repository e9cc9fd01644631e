// What the user put on the screen is what the program keeps: a class typed into the safety grid
// outlives the options dialog, the coil-swap tick follows the design shown, a shield lead's
// colours outlive a design made with the shield off, and the rows of the primary grid that the
// combined primaries leave unused take no typing, keep, through Save and Open, what they show,
// and reach no design, sheet or drawing.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <map>

#include "app/kolvar/MainWindowFixture.h"
#include "base/Text.h"
#include "entry/ui/ColorPalette.h"
#include "sheets/ui/TechSheet.h"
#include "shell/DesignFile.h"
#include "uikit/Colors.h"
#include "uikit/ui/FlexGrid.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::uikit::FlexGrid;

namespace {

constexpr uint32_t kGreen = 0x00A000u;   // 绿 as a cell keeps it
constexpr uint32_t kYellow = 0x00FFFFu;  // 黄

class UserInputsKept : public kolvar::test::DesignFolderFixture {
protected:
    UserInputsKept() {
        runDialog = [this](QDialog& d) {
            if (!drive) return d.exec();
            drive(d);
            return d.result();
        };
    }

    MainWindow& start() { return runForTyping(folder); }

    static void clickCheck(QCheckBox* c) {
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
    }

    // The small design with a second primary of 220 V (leads 5-6), which the primaries can be
    // combined with.
    static void typeTwoPrimaries(MainWindow& w) {
        typeSmallDesign(w);
        typeCell(w, "MSFlexGrid1", 1, 0, "5");
        typeCell(w, "MSFlexGrid1", 1, 2, "6");
        typeCell(w, "MSFlexGrid1", 1, 4, "220");
    }

    // The toolbar's primary-combination toggle, clicked with the mouse.
    static void clickCombination(MainWindow& w) {
        auto* bar = test::control<QToolBar>(w, "tbToolBar");
        QTest::mouseClick(bar->widgetForAction(test::toolButton(w, QStringLiteral("绕组"))), Qt::LeftButton);
    }

    // What the sheets show of the design: every cell of the simulation sheet's grids and of the
    // production sheet's winding grids, the captions of the lead-out figure's labels, the
    // schematic, and the record they are drawn from.
    struct SheetsShown {
        std::map<std::string, std::vector<std::string>> cells;
        QStringList labels;
        QImage schematic;
        DesignRecord record;
    };
    SheetsShown sheetsShown(MainWindow& w) {
        SheetsShown s;
        auto take = [&](const char* name) {
            const uikit::TextGrid& g = grid(w, name)->data();
            for (int r = 0; r < g.Rows(); ++r)
                for (int c = 0; c < g.Cols(); ++c) s.cells[name].push_back(g.TextMatrix(r, c));
        };
        w.runCommand("mnuViewEmulPlus");
        for (const char* name : {"MSFlexGrid11", "MSFlexGrid12", "MSFlexGrid13"}) take(name);
        w.runCommand("mnuViewMake");
        for (const char* name : {"MSFlexGrid7", "MSFlexGrid8", "MSFlexGrid9"}) take(name);
        for (int k = 1; k <= 34; ++k) {
            auto* label = test::control<QLabel>(w, QStringLiteral("lblDsc_%1").arg(k));
            if (label->isVisible()) s.labels << label->text();
        }
        w.runCommand("mnuViewTech");
        s.schematic = test::part<sheets::TechSheet>(w).schematic()->picture().toImage();
        s.record = ctx.Design;
        return s;
    }

    std::function<void(QDialog&)> drive;
};

}  // namespace

// Shield leads named and coloured, the shield switched off, a design made without it, the
// shield switched on again: both leads show their names and colours again, and a save keeps them.
TEST_F(UserInputsKept, ShieldLeadColoursOutliveADesignMadeWithTheShieldOff) {
    MainWindow& w = start();
    shieldOn(w);
    typeSmallDesign(w);
    markWithPalette(w, "MSFlexGrid2", 0, 1, "绿");
    markWithPalette(w, "MSFlexGrid2", 1, 1, "黄");
    FlexGrid* g = grid(w, "MSFlexGrid2");
    ASSERT_EQ(g->cellBackColor(0, 1), kGreen);
    ASSERT_EQ(g->cellBackColor(1, 1), kYellow);

    QCheckBox* shield = test::control<QCheckBox>(w, "Check1_1");
    clickCheck(shield);
    ASSERT_EQ(ctx.Design.StaticShield, 0);
    designWithF5(w);
    w.runCommand("mnuViewTech");
    clickCheck(shield);
    ASSERT_NE(ctx.Design.StaticShield, 0);

    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("绿"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("黄"));
    EXPECT_EQ(g->cellBackColor(0, 1), kGreen);
    EXPECT_EQ(g->cellBackColor(1, 1), kYellow);
    const DesignRecord saved = saveAs(w, "shield.Vqd");
    EXPECT_EQ(static_cast<uint32_t>(saved.ShieldLeadColor(0)), kGreen);
    EXPECT_EQ(static_cast<uint32_t>(saved.ShieldLeadColor(1)), kYellow);
    EXPECT_EQ(Trim(saved.ShieldLeadMark(0)), "绿");
}

// The coil-swap item of the design popup is ticked exactly when the design shown swaps its
// coils: after Open of a design that swaps them, New and Open of one that does not, the item
// shows no tick, and picking it swaps the coils, as an unticked item promises.
TEST_F(UserInputsKept, TheCoilSwapTickFollowsTheDesignShown) {
    MainWindow& w = start();
    QAction* swap = test::action(w, "mnuDesignFChange");
    // The popup opened with a right click on the schematic; true when the item shows a tick.
    auto ticked = [&] {
        QTest::mouseClick(test::part<sheets::TechSheet>(w).schematic(), Qt::RightButton, Qt::NoModifier,
                          QPoint(20, 20));
        QMenu* menu = test::popup(w, "mnuDesignF");
        EXPECT_TRUE(menu->isVisible());
        const bool on = swap->isChecked();
        menu->close();
        return on;
    };
    typeSmallDesign(w);
    saveAs(w, "plain.Vqd");
    ASSERT_EQ(ctx.Design.CoilSwap, 0);
    swap->trigger();
    ASSERT_NE(ctx.Design.CoilSwap, 0);
    saveAs(w, "swapped.Vqd");

    // New keeps the design's coil positions; each step shows them.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the swapped design opened", [&] { open(w, "swapped.Vqd"); }},
        {"New", [&] { w.runCommand("mnuFileNew"); }},
        {"the plain design opened", [&] { open(w, "plain.Vqd"); }},
        {"the swapped design opened again", [&] { open(w, "swapped.Vqd"); }},
        {"the plain design opened again", [&] { open(w, "plain.Vqd"); }},
    };
    for (const auto& [what, run] : steps) {
        SCOPED_TRACE(what);
        run();
        EXPECT_EQ(ticked(), ctx.Design.CoilSwap != 0);
    }
    ASSERT_EQ(ctx.Design.CoilSwap, 0);
    swap->trigger();
    EXPECT_NE(ctx.Design.CoilSwap, 0);
    EXPECT_TRUE(ticked());
    EXPECT_EQ(box.unscripted(), 0u) << codesText();
}

// A class and an ambient typed into the safety grid of an opened class-B design: the options
// dialog opens showing them, and its OK without a change leaves them in the grid and the file.
TEST_F(UserInputsKept, TheOptionsKeepAClassAndAnAmbientTypedIntoTheSafetyGrid) {
    MainWindow& w = start();
    typeSmallDesign(w);
    typeCell(w, "MSFlexGrid4", 0, 1, "B");
    typeCell(w, "MSFlexGrid4", 1, 1, "40");
    saveAs(w, "classB.Vqd");
    newDesign(w);
    open(w, "classB.Vqd");
    ASSERT_EQ(Trim(ctx.Design.IsoClass), "B");

    typeCell(w, "MSFlexGrid4", 0, 1, "F");
    typeCell(w, "MSFlexGrid4", 1, 1, "55");
    QString shownClass, shownAmbient;
    drive = [&](QDialog& d) {
        d.setVisible(true);
        QTest::mouseClick(test::control<QLabel>(d, "lblmenu_3"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, 5));
        shownClass = test::control<QComboBox>(d, "cboIsCls")->currentText();
        shownAmbient = test::control<QComboBox>(d, "cboTempC")->currentText();
        QTest::mouseClick(test::control<QPushButton>(d, "cmdApply"), Qt::LeftButton);
    };
    test::action(w, "mnuToolsOptions")->trigger();
    drive = nullptr;
    EXPECT_EQ(shownClass, QStringLiteral("F"));
    EXPECT_EQ(shownAmbient, QStringLiteral("55"));
    FlexGrid* safety = grid(w, "MSFlexGrid4");
    EXPECT_EQ(safety->TextMatrix(0, 1), QStringLiteral("F"));
    EXPECT_EQ(safety->TextMatrix(1, 1), QStringLiteral("55"));

    const DesignRecord saved = saveAs(w, "classF.Vqd");
    EXPECT_EQ(Trim(saved.IsoClass), "F");
    EXPECT_EQ(saved.Ambient, 55);
    EXPECT_EQ(box.unscripted(), 0u) << codesText();
}

// With the primaries combined only rows 0 and 1 of the primary grid are read: rows 2 and 3 show
// grey and take no typing, marking or clearing, so what they show is what Save writes and Open
// brings back. Separate again, they are usable as before.
TEST_F(UserInputsKept, CombinedPrimariesLeaveRowsTwoAndThreeAsShown) {
    MainWindow& w = start();
    typeTwoPrimaries(w);
    typeCell(w, "MSFlexGrid1", 2, 0, "7");
    typeCell(w, "MSFlexGrid1", 2, 2, "8");
    typeCell(w, "MSFlexGrid1", 2, 4, "110");
    chooseMode(w, "mnuListCharMark");
    typeCell(w, "MSFlexGrid1", 3, 1, "Old");
    saveAs(w, "separate.Vqd");

    clickCombination(w);
    ASSERT_NE(ctx.Settings.PriCombSel, 0);
    FlexGrid* pri = grid(w, "MSFlexGrid1");
    EXPECT_EQ(pri->cellBackColor(2, 0), uikit::kGreyCell);
    EXPECT_EQ(pri->cellBackColor(3, 4), uikit::kGreyCell);
    const uint32_t usable = pri->data().shownBackColor(1, 0);
    EXPECT_NE(usable, uikit::kGreyCell);

    // A click on a lead number or a voltage of row 2 opens no list; a mark typed on row 2 and a
    // clearing of row 3's mark, cell or column, change nothing there.
    QComboBox* list = test::pickList(w);
    for (int col : {0, 4}) {
        test::clickCell(pri, 2, col);
        EXPECT_LT(list->x(), 0) << col;  // put away
        QTest::keyClicks(w.focusWidget(), "9");
    }
    test::clickCell(pri, 2, 1);
    EXPECT_LT(list->x(), 0);
    QTest::keyClicks(w.focusWidget(), "New");
    for (const char* clearing : {"mnuCharClearCell", "mnuCharClear"}) {
        chooseMode(w, clearing);
        test::clickCell(pri, 3, 1);
    }
    chooseMode(w, "mnuCharClearCol");
    test::clickCell(pri, 0, 1);
    const char* shown[2][3] = {{"7", "8", "110"}, {"", "", ""}};
    auto rowsAsShown = [&](const char* when) {
        for (int r = 2; r <= 3; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(pri->TextMatrix(r, 2 * k), QString::fromUtf8(shown[r - 2][k]))
                    << when << " row " << r << " column " << 2 * k;
        EXPECT_EQ(pri->TextMatrix(2, 1), QString()) << when;
        EXPECT_EQ(pri->TextMatrix(3, 1), QStringLiteral("Old")) << when;
    };
    rowsAsShown("combined");

    const DesignRecord saved = saveAs(w, "combined.Vqd");
    EXPECT_EQ(Trim(saved.PriLeadMark(3, 0)), "Old");
    EXPECT_EQ(Trim(saved.PriLeadMark(2, 0)), "");
    newDesign(w);
    open(w, "combined.Vqd");
    ASSERT_NE(ctx.Settings.PriCombSel, 0);
    rowsAsShown("opened");
    EXPECT_EQ(pri->cellBackColor(2, 0), uikit::kGreyCell);

    // Separate again: row 2 takes typing.
    clickCombination(w);
    ASSERT_EQ(ctx.Settings.PriCombSel, 0);
    EXPECT_EQ(pri->data().shownBackColor(2, 0), usable);
    typeCell(w, "MSFlexGrid1", 2, 4, "100");
    EXPECT_EQ(box.unscripted(), 0u) << codesText();
}

// Rows 2 and 3 typed and marked while the primaries are separate, then the primaries combined
// with no save or design between: Save writes what the rows show, Open shows it again, and a
// design of the combined primaries leaves those rows as they are.
TEST_F(UserInputsKept, RowsTypedBeforeThePrimariesAreCombinedAreWhatSaveWrites) {
    MainWindow& w = start();
    typeTwoPrimaries(w);
    chooseMode(w, "mnuListCharMark");
    typeCell(w, "MSFlexGrid1", 2, 1, "Old");
    saveAs(w, "separate.Vqd");

    // Row 3 a tap of row 2 with the higher voltage: no order a design of four primaries takes.
    const char* typed[2][3] = {{"7", "8", "110"}, {"9", "8", "120"}};
    for (int r = 2; r <= 3; ++r)
        for (int k = 0; k < 3; ++k) typeCell(w, "MSFlexGrid1", r, 2 * k, typed[r - 2][k]);
    chooseMode(w, "mnuCharClearCell");
    test::clickCell(grid(w, "MSFlexGrid1"), 2, 1);
    markWithPalette(w, "MSFlexGrid1", 3, 3, "绿");

    clickCombination(w);
    ASSERT_NE(ctx.Settings.PriCombSel, 0);
    FlexGrid* pri = grid(w, "MSFlexGrid1");
    auto rowsAsTyped = [&](const DesignRecord& d, const char* when) {
        for (int r = 2; r <= 3; ++r) {
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(pri->TextMatrix(r, 2 * k), QString::fromUtf8(typed[r - 2][k]))
                    << when << " row " << r << " column " << 2 * k;
            EXPECT_EQ(Trim(d.PriLeadNo(r, 0)), typed[r - 2][0]) << when << " row " << r;
            EXPECT_EQ(Trim(d.PriLeadNo(r, 1)), typed[r - 2][1]) << when << " row " << r;
            EXPECT_EQ(QString::number(d.PrimaryTable(r, DesignCol::PriVolt)),
                      QString::fromUtf8(typed[r - 2][2]))
                << when << " row " << r;
        }
        EXPECT_EQ(pri->TextMatrix(2, 1), QString()) << when;
        EXPECT_EQ(Trim(d.PriLeadMark(2, 0)), "") << when;
        EXPECT_EQ(pri->TextMatrix(3, 3), QStringLiteral("绿")) << when;
        EXPECT_EQ(Trim(d.PriLeadMark(3, 1)), "绿") << when;
        EXPECT_EQ(static_cast<uint32_t>(d.PriLeadColor(3, 1)), kGreen) << when;
    };
    rowsAsTyped(saveAs(w, "combined.Vqd"), "saved");

    newDesign(w);
    open(w, "combined.Vqd");
    ASSERT_NE(ctx.Settings.PriCombSel, 0);
    EXPECT_EQ(pri->cellBackColor(2, 0), uikit::kGreyCell);
    rowsAsTyped(ctx.Design, "opened");

    designWithF5(w);
    w.runCommand("mnuViewTech");
    rowsAsTyped(saveAs(w, "designed.Vqd"), "designed");
    EXPECT_EQ(box.unscripted(), 0u) << codesText();
}

// Row 2 typed "21-22 55 V" and row 3 marked while the primaries are separate, then the primaries
// combined: F5 designs the two combined primaries alone. The simulation and production sheets,
// the lead-out figure and the schematic show, cell by cell and pixel by pixel, what they show for
// the same design with rows 2 and 3 empty, and the design's figures are the same. Save keeps the
// rows, Open shows them in the grid again and still on no sheet; separate again, F5 makes row 2
// the third primary.
TEST_F(UserInputsKept, RowsLeftUnusedByCombinedPrimariesReachNoSheet) {
    MainWindow& w = start();
    ctx.Settings.MarkLabelSel = 1;  // the lead-out labels show the lead numbers
    ctx.Settings.MarkSizeSel = 3;
    typeTwoPrimaries(w);
    clickCombination(w);
    ASSERT_NE(ctx.Settings.PriCombSel, 0);
    designWithF5(w);
    const SheetsShown without = sheetsShown(w);
    ASSERT_EQ(without.cells.at("MSFlexGrid11")[0], "1 - 2");
    ASSERT_EQ(without.cells.at("MSFlexGrid11")[12], "5 - 6");
    ASSERT_EQ(without.labels, (QStringList{"1", "2", "5", "6", "3", "4"}));

    clickCombination(w);
    ASSERT_EQ(ctx.Settings.PriCombSel, 0);
    typeCell(w, "MSFlexGrid1", 2, 0, "21");
    typeCell(w, "MSFlexGrid1", 2, 2, "22");
    typeCell(w, "MSFlexGrid1", 2, 4, "55");
    markWithPalette(w, "MSFlexGrid1", 3, 1, "绿");
    clickCombination(w);
    ASSERT_NE(ctx.Settings.PriCombSel, 0);
    designWithF5(w);

    // No sheet shows row 2's leads or voltage, nor row 3's mark.
    auto noUnusedRow = [](const SheetsShown& s, const char* when) {
        for (const auto& [name, cells] : s.cells)
            for (size_t i = 0; i < cells.size(); ++i)
                for (const char* unused : {"21 - 22", "21", "22", "55", "55.0", "绿"})
                    EXPECT_NE(cells[i], unused) << when << " " << name << " cell " << i;
        for (const QString& label : s.labels)
            for (const char* unused : {"21", "22", "55V", "绿"}) EXPECT_NE(label, unused) << when;
        for (const char* name : {"MSFlexGrid11", "MSFlexGrid7"})
            for (size_t i = s.cells.at(name).size() / 2; i < s.cells.at(name).size(); ++i)
                EXPECT_EQ(s.cells.at(name)[i], "") << when << " " << name << " cell " << i;
        EXPECT_EQ(s.record.PriStrucCode, "11") << when;
    };
    // The sheets are those of the design without rows 2 and 3, and so is the design.
    auto sameAsWithout = [&](const SheetsShown& s, const char* when) {
        noUnusedRow(s, when);
        for (const auto& [name, cells] : without.cells)
            EXPECT_EQ(s.cells.at(name), cells) << when << " " << name;
        EXPECT_EQ(s.labels, without.labels) << when;
        EXPECT_TRUE(s.schematic == without.schematic) << when;
        DesignRecord d = s.record;
        for (int r = 2; r <= 3; ++r) {
            for (int side = 0; side <= 1; ++side) {
                d.PriLeadNo(r, side) = without.record.PriLeadNo(r, side);
                d.PriLeadMark(r, side) = without.record.PriLeadMark(r, side);
            }
            for (int k = 0; k <= 3; ++k) d.PriLeadColor(r, k) = without.record.PriLeadColor(r, k);
            d.PrimaryTable(r, DesignCol::PriVolt) = without.record.PrimaryTable(r, DesignCol::PriVolt);
        }
        // The lead-out base picture that the first design chose, which the gather takes.
        d.MarkFigFile = without.record.MarkFigFile;
        EXPECT_EQ(d.CoreSpec, without.record.CoreSpec) << when;
        EXPECT_EQ(d.OutPower, without.record.OutPower) << when;
        EXPECT_EQ(d.InputCurrent, without.record.InputCurrent) << when;
        EXPECT_TRUE(d == without.record) << when;
    };
    sameAsWithout(sheetsShown(w), "designed");

    // Save keeps the rows as the grid shows them; Open shows them there again, on no sheet.
    const DesignRecord saved = saveAs(w, "combined.Vqd");
    EXPECT_EQ(Trim(saved.PriLeadNo(2, 0)), "21");
    EXPECT_EQ(Trim(saved.PriLeadNo(2, 1)), "22");
    EXPECT_EQ(saved.PrimaryTable(2, DesignCol::PriVolt), 55.0f);
    EXPECT_EQ(Trim(saved.PriLeadMark(3, 0)), "绿");
    EXPECT_EQ(static_cast<uint32_t>(saved.PriLeadColor(3, 0)), kGreen);
    newDesign(w);
    open(w, "combined.Vqd");
    ASSERT_NE(ctx.Settings.PriCombSel, 0);
    FlexGrid* pri = grid(w, "MSFlexGrid1");
    EXPECT_EQ(pri->TextMatrix(2, 0), QStringLiteral("21"));
    EXPECT_EQ(pri->TextMatrix(2, 2), QStringLiteral("22"));
    EXPECT_EQ(pri->TextMatrix(2, 4), QStringLiteral("55"));
    EXPECT_EQ(pri->TextMatrix(3, 1), QStringLiteral("绿"));
    EXPECT_EQ(pri->cellBackColor(3, 1), kGreen);
    const SheetsShown opened = sheetsShown(w);
    noUnusedRow(opened, "opened");
    for (const auto& [name, cells] : without.cells)
        EXPECT_EQ(opened.cells.at(name), cells) << "opened " << name;
    EXPECT_EQ(opened.labels, without.labels);

    // Separate again, row 2 is the third primary of the next design.
    clickCombination(w);
    ASSERT_EQ(ctx.Settings.PriCombSel, 0);
    designWithF5(w);
    const SheetsShown separate = sheetsShown(w);
    EXPECT_EQ(separate.record.PriStrucCode, "111");
    EXPECT_EQ(separate.cells.at("MSFlexGrid11")[24], "21 - 22");
    EXPECT_EQ(separate.cells.at("MSFlexGrid11")[26], "55");
    EXPECT_EQ(separate.cells.at("MSFlexGrid7")[16], "21");
    EXPECT_EQ(separate.cells.at("MSFlexGrid7")[18], "22");
    EXPECT_EQ(separate.labels, (QStringList{"1", "2", "5", "6", "21", "22", "3", "4"}));
    EXPECT_GT(separate.record.PrimaryTable(2, DesignCol::PriTurns), 0);
    FlexGrid* made = grid(w, "MSFlexGrid7");
    EXPECT_EQ(made->cellBackColor(3, 1), kGreen);  // row 3's mark, on a row of no winding

    // Combined once more: the production sheet shows not even the colour of row 3's mark.
    clickCombination(w);
    designWithF5(w);
    w.runCommand("mnuViewMake");
    EXPECT_EQ(made->TextMatrix(2, 0), QString());
    EXPECT_NE(made->cellBackColor(3, 1), kGreen);
    EXPECT_EQ(box.unscripted(), 0u) << codesText();
}
