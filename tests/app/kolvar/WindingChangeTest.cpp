// What the sheets and the file show after a winding of a finished design is emptied, as the
// user meets it in the whole window: none of its results, from the moment the cells are emptied (production
// and simulation sheets, lead-out labels, the output-power box, the file) until the next design. A mark
// cleared after a design keeps the design, and the production sheet shows the mark as it now is.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>

#include "app/kolvar/MainWindowFixture.h"
#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/BobbinSel.h"
#include "engdata/ui/BobbinSelDialog.h"
#include "sheets/NumberText.h"
#include "shell/DesignFile.h"
#include "shell/MessageIds.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::Sheet;
using kolvar::uikit::FlexGrid;

namespace {

// What a row emptied after F5 leaves, and what the sheets show of it.
struct Emptied {
    int row;
    // The secondary lead numbers that stay, and the rows the simulation sheet lists (it stops at
    // the first row without lead numbers).
    std::vector<std::pair<const char*, const char*>> kept;
    QStringList simulated;
    // What Open says of the file (a winding after an empty row is no input of a design).
    std::vector<int> openCodes;
};

class WindingChange : public kolvar::test::DesignFolderFixture {
protected:
    // The window, its designs kept in `folder`, labels with voltage and current.
    MainWindow& start() {
        MainWindow& w = runForTyping(folder);
        ctx.Settings.MarkLabelSel = 4;
        ctx.Settings.MarkSizeSel = 3;
        return w;
    }

    // 220 V to 12 V 1 A, 9 V 0.5 A and 24 V 0.3 A, designed with F5.
    void designThreeSecondaries(MainWindow& w) {
        typeCell(w, "MSFlexGrid1", 0, 0, "1");
        typeCell(w, "MSFlexGrid1", 0, 2, "2");
        typeCell(w, "MSFlexGrid1", 0, 4, "220");
        const char* rows[3][4] = {{"3", "4", "12", "1"}, {"5", "6", "9", "0.5"}, {"7", "8", "24", "0.3"}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k) typeCell(w, "MSFlexGrid3", r, k < 2 ? 2 * k : 2 + k, rows[r][k]);
        designWithF5(w);
    }

    // A secondary row emptied on the technical sheet with 清除单元编号&数据, cell by cell.
    static void emptySecondary(MainWindow& w, int row) {
        w.runCommand("mnuViewTech");
        chooseMode(w, "mnuNumbClearCell");
        for (int c : {0, 2, 4, 5}) test::clickCell(grid(w, "MSFlexGrid3"), row, c);
        for (int c = 0; c <= 5; ++c) ASSERT_EQ(grid(w, "MSFlexGrid3")->TextMatrix(row, c), QString()) << c;
    }

    static QImage schematic(MainWindow& w) {
        return test::control<uikit::PictureBox>(w, "Picture1")->picture().toImage();
    }

    // The captions of the lead labels the production sheet shows.
    static QStringList shownLabels(MainWindow& w) {
        QStringList out;
        for (int k = 1; k <= 34; ++k) {
            auto* label = test::control<QLabel>(w, QStringLiteral("lblDsc_%1").arg(k));
            if (label->isVisible()) out << label->text();
        }
        return out;
    }

    // The texts of a grid's rows, one "a|b|c" line per row. The wire diameters of the windings
    // (the simulation grids' column 4, the production grids' column 5) are inputs that a dropped
    // design keeps: they are read as blank on a row with a lead number.
    static QStringList rowsOf(MainWindow& w, const char* name) {
        QStringList out;
        const FlexGrid* g = grid(w, name);
        const QString n = QString::fromUtf8(name);
        const int diameter = n == "MSFlexGrid11" || n == "MSFlexGrid13"                       ? 4
                             : n == "MSFlexGrid7" || n == "MSFlexGrid8" || n == "MSFlexGrid9" ? 5
                                                                                              : -1;
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                cells << (c == diameter && !g->TextMatrix(r, 0).isEmpty() ? QString() : g->TextMatrix(r, c));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The production sheet's secondary rows with lead numbers and marks only, no results.
    static QStringList buildRowsWithoutResults(
        const std::vector<std::pair<const char*, const char*>>& leads) {
        QStringList out;
        for (const auto& [start, end] : leads)
            out << QStringLiteral("%1||%2|||||").arg(QString::fromUtf8(start), QString::fromUtf8(end));
        while (out.size() < 12) out << QStringLiteral("|||||||");
        return out;
    }

    // What the simulation sheet shows of a design dropped: no simulated figure, nothing red,
    // no output power given; the winding rows show their lead numbers and nothing else but the
    // primary voltage.
    static void expectNoSimulatedFigures(MainWindow& w, const QStringList& secondaryIds, const char* when) {
        const FlexGrid* summary = grid(w, "MSFlexGrid12");
        for (int r = 0; r < summary->Rows(); ++r) {
            for (int c : {4, 6, 8, 10}) {
                EXPECT_EQ(summary->TextMatrix(r, c), QString()) << when << " row " << r << " column " << c;
                EXPECT_NE(summary->data().cellForeColor(r, c), 0x0000FFu)
                    << when << " red at " << r << "," << c;
            }
        }
        EXPECT_EQ(summary->TextMatrix(0, 3), QString()) << when;  // the output power given
        QStringList pri = rowsOf(w, "MSFlexGrid11");
        EXPECT_EQ(pri.at(0), QStringLiteral("1 - 2||220|||||||||")) << when;
        QStringList expected;
        for (const QString& id : secondaryIds) expected << id + QStringLiteral("|||||||||||");
        while (expected.size() < 12) expected << QStringLiteral("|||||||||||");
        EXPECT_EQ(rowsOf(w, "MSFlexGrid13"), expected) << when;
    }

    void emptyAndSave(const Emptied& c);
};

}  // namespace

// A winding emptied after F5 and saved from the production sheet: the sheet shows none of the
// design's results from the emptying on; the save keeps none, the sheet shown is filled again at once,
// and the file, the simulation sheet, the lead-out labels and the output-power box hold none of
// the design's figures; Open and New show the same.
void WindingChange::emptyAndSave(const Emptied& c) {
    MainWindow& w = start();
    designThreeSecondaries(w);
    w.runCommand("mnuViewMake");
    ASSERT_TRUE(shownLabels(w).contains(QStringLiteral("24V/0.3A")));
    ASSERT_NE(grid(w, "MSFlexGrid9")->TextMatrix(c.row, 4), QString());

    emptySecondary(w, c.row);
    // The cells emptied are inputs other than those the design was made for: before any gather,
    // the production sheet shows none of its results.
    w.runCommand("mnuViewMake");
    EXPECT_EQ(grid(w, "MSFlexGrid9")->TextMatrix(c.row, 4), QString());
    EXPECT_EQ(shownLabels(w), QStringList{});

    const DesignRecord saved = saveAs(w, "emptied.Vqd");
    ASSERT_EQ(box.codes(), std::vector<int>{});
    // The schematic shows the windings the file holds: what a redraw of them draws.
    const QImage afterSave = schematic(w);
    QTest::mouseClick(test::control<QWidget>(w, "lblDrawFrash"), Qt::LeftButton);
    EXPECT_EQ(afterSave, schematic(w)) << "the schematic still shows the emptied winding";
    // The file: the emptied row holds nothing, no row holds a result, no label is stored.
    EXPECT_EQ(Trim(saved.SecLeadNo(c.row, 0)), "");
    EXPECT_EQ(saved.SecondaryTable(c.row, DesignCol::SecVolt), 0.0f);
    for (int r = 0; r <= 11; ++r) EXPECT_EQ(saved.SecondaryTable(r, DesignCol::SecTurns), 0.0f) << r;
    // The diameters of the windings kept are inputs (a locked interactive design reads them); the
    // emptied row keeps none.
    EXPECT_EQ(saved.SecondaryTable(c.row, DesignCol::SecWireDia), 0.0f);
    EXPECT_EQ(saved.PrimaryTable(0, DesignCol::PriTurns), 0.0f);
    EXPECT_EQ(saved.PrimaryTable(0, DesignCol::PriVolt), 220.0f);
    EXPECT_EQ(saved.SecondaryTable(0, DesignCol::SecCur), 1.0f);
    EXPECT_EQ(saved.OutPower, 0.0f);
    EXPECT_EQ(saved.SecCopperWeight, 0.0f);
    for (int k = 1; k <= 34; ++k) {
        EXPECT_EQ(saved.MarkTextX(k), 0) << k;
        EXPECT_EQ(saved.MarkText(k), "") << k;
    }

    // The production sheet, shown during the save, was filled again: lead numbers, no results.
    auto expectEmptySheets = [&](const char* when) {
        EXPECT_EQ(rowsOf(w, "MSFlexGrid9"), buildRowsWithoutResults(c.kept)) << when;
        EXPECT_EQ(rowsOf(w, "MSFlexGrid7").at(0), QStringLiteral("1||2|||||")) << when;
        EXPECT_EQ(shownLabels(w), QStringList{}) << when;
    };
    ASSERT_EQ(w.shownSheet(), Sheet::Make);
    expectEmptySheets("after the save");
    EXPECT_EQ(test::box(w, "txtPower")->text(), QString());
    w.runCommand("mnuViewEmulPlus");
    expectNoSimulatedFigures(w, c.simulated, "after the save");

    newDesign(w);
    open(w, "emptied.Vqd");
    EXPECT_EQ(box.codes(), c.openCodes);
    box.clear();
    w.runCommand("mnuViewMake");
    expectEmptySheets("after Open");
    w.runCommand("mnuViewEmulPlus");
    expectNoSimulatedFigures(w, c.simulated, "after Open");

    newDesign(w);
    w.runCommand("mnuViewMake");
    EXPECT_EQ(rowsOf(w, "MSFlexGrid9"), buildRowsWithoutResults({}));
    EXPECT_EQ(shownLabels(w), QStringList{});
}

TEST_F(WindingChange, TheLastWindingEmptiedDropsTheWholeDesign) {
    emptyAndSave({2, {{"3", "4"}, {"5", "6"}}, {"3 - 4", "5 - 6"}, {}});
}

TEST_F(WindingChange, AMiddleWindingEmptiedDropsTheWholeDesign) {
    emptyAndSave({1, {{"3", "4"}, {"", ""}, {"7", "8"}}, {"3 - 4"}, {msg::WindingRowInvalid}});
}

// The schematic redrawn after a winding is emptied gathers the windings too: the design goes
// there and then, and the lead-out figure, never laid out since F5, is not laid out for the
// windings left either: no label shows and none is saved. The next design is whole again.
TEST_F(WindingChange, TheRedrawAfterAnEmptiedWindingDropsTheDesignBeforeTheFigureIsLaidOut) {
    MainWindow& w = start();
    designThreeSecondaries(w);
    emptySecondary(w, 2);
    QTest::mouseClick(test::control<QLabel>(w, QStringLiteral("lblDrawFrash")), Qt::LeftButton);
    ASSERT_EQ(box.codes(), std::vector<int>{});
    EXPECT_EQ(test::box(w, "txtPower")->text(), QString());
    w.runCommand("mnuViewMake");
    EXPECT_EQ(shownLabels(w), QStringList{});
    EXPECT_EQ(rowsOf(w, "MSFlexGrid9"), buildRowsWithoutResults({{"3", "4"}, {"5", "6"}}));
    w.runCommand("mnuViewEmulPlus");
    expectNoSimulatedFigures(w, {"3 - 4", "5 - 6"}, "after the redraw");
    const DesignRecord saved = saveAs(w, "redrawn.Vqd");
    for (int k = 1; k <= 34; ++k) EXPECT_EQ(saved.MarkTextX(k), 0) << k;
    EXPECT_EQ(saved.SecondaryTable(0, DesignCol::SecTurns), 0.0f);

    // The next design is whole again: the two windings left, their results and their labels.
    designWithF5(w);
    w.runCommand("mnuViewMake");
    EXPECT_EQ(shownLabels(w), (QStringList{"220V", "0V", "12V/1A", "0V/1A", "9V/0.5A", "0V/0.5A"}));
    const FlexGrid* build = grid(w, "MSFlexGrid9");
    for (int r = 0; r <= 1; ++r) EXPECT_NE(build->TextMatrix(r, 4), QString()) << r;
    for (int c = 0; c < build->Cols(); ++c) EXPECT_EQ(build->TextMatrix(2, c), QString()) << c;
    EXPECT_NE(test::box(w, "txtPower")->text(), QString());
}

// Marks are no part of what a design is made for: a mark cleared after F5 keeps the design, its
// results and its labels, and the production sheet shows the cleared mark after the save.
TEST_F(WindingChange, AMarkClearedAfterADesignKeepsTheDesign) {
    MainWindow& w = start();
    chooseMode(w, "mnuListCharMark");
    typeCell(w, "MSFlexGrid3", 0, 1, "AB CD EF");
    designThreeSecondaries(w);
    w.runCommand("mnuViewMake");
    ASSERT_EQ(grid(w, "MSFlexGrid9")->TextMatrix(0, 1), QStringLiteral("AB CD EF"));
    const QStringList labels = shownLabels(w);
    const QString turns = grid(w, "MSFlexGrid9")->TextMatrix(0, 4);
    ASSERT_NE(turns, QString());

    w.runCommand("mnuViewTech");
    chooseMode(w, "mnuCharClearCell");
    test::clickCell(grid(w, "MSFlexGrid3"), 0, 1);
    ASSERT_EQ(grid(w, "MSFlexGrid3")->TextMatrix(0, 1), QString());
    const DesignRecord saved = saveAs(w, "mark.Vqd");
    EXPECT_EQ(Trim(saved.SecLeadMark(0, 0)), "");
    EXPECT_GT(saved.SecondaryTable(2, DesignCol::SecTurns), 0.0f);
    EXPECT_GT(saved.MarkTextX(11), 0);

    w.runCommand("mnuViewMake");
    EXPECT_EQ(grid(w, "MSFlexGrid9")->TextMatrix(0, 1), QString());
    EXPECT_EQ(grid(w, "MSFlexGrid9")->TextMatrix(0, 4), turns);
    EXPECT_EQ(shownLabels(w), labels);
    w.runCommand("mnuViewEmulPlus");
    EXPECT_NE(grid(w, "MSFlexGrid12")->TextMatrix(0, 4), QString());

    newDesign(w);
    open(w, "mark.Vqd");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    w.runCommand("mnuViewMake");
    EXPECT_EQ(grid(w, "MSFlexGrid9")->TextMatrix(0, 1), QString());
    EXPECT_EQ(grid(w, "MSFlexGrid9")->TextMatrix(0, 4), turns);
    EXPECT_EQ(shownLabels(w), labels);
}

// The bobbin the user chose is an input of the design, as its core size and stack are: typing a
// winding drops the design's results, never the bobbin. After F5, the toolbar's bobbin button,
// a new bobbin 9/11/7/135 at 0.6 typed into the add row of the design's size and stack and OK;
// then a fourth secondary (lead numbers and a voltage) typed: the save drops the results and
// keeps the bobbin, field by field, in the file, and the simulation sheet shows it as given.
TEST_F(WindingChange, TheBobbinChosenInTheDialogOutlivesTheDropOfTheResults) {
    MainWindow& w = start();
    designThreeSecondaries(w);
    ASSERT_EQ(ctx.Design.BobbinStruc, 2);  // two winding sections
    ASSERT_GT(ctx.Design.OutPower, 0);
    runDialog = addBobbinAndClose;
    auto* bar = test::control<QToolBar>(w, "tbToolBar");
    QTest::mouseClick(bar->widgetForAction(test::toolButton(w, QStringLiteral("骨架"))), Qt::LeftButton);
    runDialog = nullptr;
    ASSERT_EQ(box.codes(), std::vector<int>{}) << (box.shown().empty() ? "" : box.shown()[0].text) << " "
                                               << ctx.Design.CoreSpec << " " << ctx.Design.StackThick;
    ASSERT_FLOAT_EQ(ctx.Design.PriWidth, 9);
    ASSERT_FLOAT_EQ(ctx.Design.SecWidth, 11);

    w.runCommand("mnuViewTech");
    typeCell(w, "MSFlexGrid3", 3, 0, "9");
    typeCell(w, "MSFlexGrid3", 3, 2, "10");
    typeCell(w, "MSFlexGrid3", 3, 4, "5");
    const DesignRecord saved = saveAs(w, "bobbin.Vqd");
    EXPECT_EQ(box.codes(), std::vector<int>{});
    // The results are gone ...
    EXPECT_EQ(saved.OutPower, 0);
    EXPECT_EQ(saved.SecondaryTable(0, DesignCol::SecTurns), 0);
    EXPECT_EQ(saved.PrimaryTable(0, DesignCol::PriTurns), 0);
    EXPECT_FLOAT_EQ(saved.SecondaryTable(3, DesignCol::SecVolt), 5);
    // ... the bobbin stays.
    EXPECT_FLOAT_EQ(saved.PriWidth, 9);
    EXPECT_FLOAT_EQ(saved.SecWidth, 11);
    EXPECT_FLOAT_EQ(saved.BuildLimit, 7);
    EXPECT_FLOAT_EQ(saved.BobbinPerim, 135);
    EXPECT_EQ(saved.BobbinPrice, Currency::fromDouble(0.6));
    EXPECT_EQ(saved.CoreSpec, ctx.Design.CoreSpec);

    newDesign(w);
    open(w, "bobbin.Vqd");
    w.runCommand("mnuViewEmulPlus");
    EXPECT_EQ(grid(w, "MSFlexGrid12")->TextMatrix(2, 1), QStringLiteral("9"));
    EXPECT_EQ(grid(w, "MSFlexGrid12")->TextMatrix(3, 1), QStringLiteral("11"));
    EXPECT_EQ(grid(w, "MSFlexGrid12")->TextMatrix(5, 1), QStringLiteral("135"));
}

// After an edit drops a design, the simulation and production sheets show the inputs as they now
// stand, read at once: 1-3 at 240 V typed over 230, the start number 17 typed over the 7 of 7-8,
// and in the simulation sheet's given column a flux density and a stack typed over the design's.
TEST_F(WindingChange, AfterADropTheSheetsShowTheInputsAsTheyNowStand) {
    MainWindow& w = start();
    typeCell(w, "MSFlexGrid1", 0, 0, "1");
    typeCell(w, "MSFlexGrid1", 0, 2, "3");
    typeCell(w, "MSFlexGrid1", 0, 4, "230");
    const char* secondary[] = {"7", "8", "12", "1"};
    for (int k = 0; k < 4; ++k) typeCell(w, "MSFlexGrid3", 0, k < 2 ? 2 * k : 2 + k, secondary[k]);
    auto cell = [&](const char* name, int r, int c) { return grid(w, name)->TextMatrix(r, c).toStdString(); };

    struct Edit {
        const char* what;
        std::function<void()> type;
        std::function<void()> typeBack;
        std::function<void()> simulation;
        std::function<void()> production;
    };
    std::string size;  // the core's width and the stack as the given column shows them
    const Edit edits[] = {
        {"240 V over 230", [&] { typeCell(w, "MSFlexGrid1", 0, 4, "240"); },
         [&] { typeCell(w, "MSFlexGrid1", 0, 4, "230"); },
         [&] {
             EXPECT_EQ(cell("MSFlexGrid11", 0, 0), "1 - 3");
             EXPECT_EQ(cell("MSFlexGrid11", 0, 2), "240");
             EXPECT_EQ(cell("MSFlexGrid11", 0, 3), "");
         },
         [&] {
             EXPECT_EQ(cell("MSFlexGrid7", 0, 0), "1");
             EXPECT_EQ(cell("MSFlexGrid7", 0, 2), "3");
         }},
        {"17 over the start number 7", [&] { typeCell(w, "MSFlexGrid3", 0, 0, "17"); },
         [&] { typeCell(w, "MSFlexGrid3", 0, 0, "7"); },
         [&] {
             EXPECT_EQ(cell("MSFlexGrid13", 0, 0), "17 - 8");
             EXPECT_EQ(cell("MSFlexGrid13", 0, 3), "");
         },
         [&] {
             EXPECT_EQ(cell("MSFlexGrid9", 0, 0), "17");
             EXPECT_EQ(cell("MSFlexGrid9", 0, 2), "8");
             EXPECT_EQ(cell("MSFlexGrid9", 0, 4), "");
         }},
        {"1.2 T and a stack of 40",
         [&] {
             typeOver(w, "txtB", "1.2");
             typeOver(w, "txtIrWidthE", "40");
         },
         [] {},
         [&] {
             EXPECT_EQ(cell("MSFlexGrid12", 0, 1), "1.2");
             ASSERT_NE(size.find("×"), std::string::npos) << size;
             EXPECT_EQ(cell("MSFlexGrid12", 1, 1), size.substr(0, size.find("×")) + "×40");
         },
         [] {}},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        designWithF5(w);
        w.runCommand("mnuViewEmulPlus");
        ASSERT_NE(cell("MSFlexGrid12", 0, 4), "");
        size = cell("MSFlexGrid12", 1, 1);
        w.runCommand("mnuViewTech");
        e.type();
        QCoreApplication::processEvents();
        EXPECT_EQ(test::box(w, "txtPower")->text(), QString());
        w.runCommand("mnuViewEmulPlus");
        e.simulation();
        w.runCommand("mnuViewMake");
        e.production();
        w.runCommand("mnuViewTech");
        e.typeBack();
    }
}

// After a drop the simulation sheet's given column names the core and bobbin the screen names,
// as the user types them key by key: another stack or size shows the bobbin the library's table
// holds for it (the bobbin the next design takes), a stack it holds none for shows none, and a
// stack or flux density refused shows nothing, not what an earlier keystroke left.
TEST_F(WindingChange, AfterADropTheGivenColumnShowsTheBobbinTheScreenNames) {
    MainWindow& w = start();
    designThreeSecondaries(w);
    const DesignRecord designed = ctx.Design;
    ASSERT_EQ(designed.CoreFamily, 1);
    ASSERT_EQ(designed.BobbinStruc, 2);
    ASSERT_EQ(designed.CoilSwap, 0);
    // The chosen bobbins of the design's table, as the library holds them.
    std::vector<engdata::BobbinEntry> chosen;
    {
        db::Database lib = db::Database::open(path("Lib/EIIronLib.mdb"));
        db::Recordset rs = lib.openTable("EIW");
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            if (engdata::BobbinEntry b = engdata::readBobbinEntry(rs); b.chosen) chosen.push_back(b);
    }
    auto find = [&](auto&& pick) {
        for (const engdata::BobbinEntry& b : chosen)
            if (pick(b)) return b;
        ADD_FAILURE() << "no such bobbin in the table";
        return engdata::BobbinEntry{};
    };
    const engdata::BobbinEntry otherStack = find([&](const engdata::BobbinEntry& b) {
        return b.sizeName == designed.CoreSpec && b.stack != designed.StackThick;
    });
    const engdata::BobbinEntry otherSize = find([&](const engdata::BobbinEntry& b) {
        return b.sizeName != designed.CoreSpec && b.sizeName.size() == designed.CoreSpec.size();
    });
    const std::string width = designed.CoreSpec.substr(2), otherWidth = otherSize.sizeName.substr(2);
    const std::string stackText = PlainDecimal(otherStack.stack);

    // The given column's bobbin: size, two widths, build limit, perimeter.
    auto given = [&] {
        w.runCommand("mnuViewEmulPlus");
        std::vector<std::string> out;
        for (int r = 0; r <= 5; ++r) out.push_back(grid(w, "MSFlexGrid12")->TextMatrix(r, 1).toStdString());
        w.runCommand("mnuViewTech");
        return out;
    };
    auto shows = [&](const std::string& flux, const std::string& size, const engdata::BobbinEntry* b) {
        if (!b) return std::vector<std::string>{flux, size, "", "", "", ""};
        return std::vector<std::string>{flux,
                                        size,
                                        sheets::RoundedText(b->widthy, 1),
                                        sheets::RoundedText(b->widthf, 1),
                                        sheets::RoundedText(b->thick, 2),
                                        sheets::RoundedText(b->ld, 1)};
    };
    // The keys of the user, one by one, each followed by what the window does after a key.
    auto typeKeys = [&](const char* name, const std::string& keys) {
        uikit::InputBox* b = test::box(w, QString::fromUtf8(name));
        b->setFocus();
        b->selectAll();
        for (char c : keys) {
            QTest::keyClick(b, c);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(b->text().toStdString(), keys) << name;
    };
    const std::string flux = given()[0];
    ASSERT_NE(flux, "");

    typeKeys("txtIrWidthE", stackText);
    ASSERT_EQ(test::box(w, "txtPower")->text(), QString());  // dropped
    EXPECT_EQ(given(), shows(flux, width + "×" + stackText, &otherStack));

    typeKeys("txtIrWidthE", "33.3");  // no bobbin of that stack
    EXPECT_EQ(given(), shows(flux, width + "×33.3", nullptr));

    typeKeys("txtIrWidthE", "600");  // 6 and 60 taken, 600 refused
    EXPECT_EQ(given(), shows(flux, "", nullptr));

    typeKeys("txtIrWidthE", PlainDecimal(otherSize.stack));
    // The size is picked from its list, with the mouse.
    test::clickRightEdge(test::box(w, "txtIrSpecE"));
    QComboBox* list = test::pickList(w);
    const int item = list->findText(QString::fromStdString(otherSize.sizeName));
    ASSERT_GE(item, 0);
    test::pickEntry(list, item);
    QCoreApplication::processEvents();
    ASSERT_EQ(test::box(w, "txtIrSpecE")->text().toStdString(), otherSize.sizeName);
    EXPECT_EQ(given(), shows(flux, otherWidth + "×" + PlainDecimal(otherSize.stack), &otherSize));

    typeKeys("txtB", "20");  // 2 taken, 20 refused
    EXPECT_EQ(given(), shows("", otherWidth + "×" + PlainDecimal(otherSize.stack), &otherSize));
    EXPECT_EQ(box.codes(), std::vector<int>{});
}

// A design command that ends refused leaves the sheets following the inputs as before it: after
// a drop and an F6 refused for a density left out, a voltage typed shows at once.
TEST_F(WindingChange, ARefusedDesignLeavesTheSheetsFollowingTheInputs) {
    MainWindow& w = start();
    designThreeSecondaries(w);
    w.runCommand("mnuViewTech");
    typeCell(w, "MSFlexGrid1", 0, 4, "230");
    typeOver(w, "txtJY", "");
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F6);
    EXPECT_EQ(box.codes(), std::vector<int>{msg::PriCurrentDensityInvalid});
    box.clear();
    typeCell(w, "MSFlexGrid1", 0, 4, "240");
    QCoreApplication::processEvents();
    w.runCommand("mnuViewEmulPlus");
    EXPECT_EQ(grid(w, "MSFlexGrid11")->TextMatrix(0, 2), QStringLiteral("240"));
}
