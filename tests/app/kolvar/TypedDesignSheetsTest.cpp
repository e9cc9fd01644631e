// Designs typed into the winding grids and run with F5, as the user does, and what the
// production sheet's lead-out figure and the simulation sheet then show: only the slots of the
// design shown, after a bigger design and after New; a design saved from the simulation sheet
// and opened again; the view caption; the figure menu's ticks; the colour of an uncoloured
// lead and of an uncoloured shield lead; the autotransformer's power factor and the input
// current.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest/QTest>
#include <cmath>
#include <functional>

#include "app/kolvar/MainWindowFixture.h"
#include "sheets/NumberText.h"
#include "shell/DesignFile.h"
#include "uikit/ui/FlexGrid.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::Sheet;
using kolvar::uikit::FlexGrid;

namespace {

// One winding row as typed: start number, end number, voltage, current (secondaries).
struct Row {
    const char* start;
    const char* end;
    const char* volts;
    const char* amps;
};

class TypedDesignSheets : public kolvar::test::MainWindowFixture {
protected:
    MainWindow& start() {
        MainWindow& w = runActive();
        ctx.Settings.UserDir = folder.str() + "/";
        ctx.Settings.NumberMode = 1;  // lead-number cells open the number list
        ctx.Settings.MarkLabelSel = 1;
        ctx.Settings.MarkSizeSel = 3;
        return w;
    }

    // A click on the cell opens the pick list over it; the text typed there replaces the
    // cell's text, and Return puts the list away.
    static void typeCell(MainWindow& w, const char* grid, int row, int col, const char* text) {
        FlexGrid* g = test::grid(w, QString::fromUtf8(grid));
        test::typeCell(w, g, row, col, QString::fromUtf8(text));
        ASSERT_EQ(g->TextMatrix(row, col), QString::fromUtf8(text)) << grid << " " << row << "," << col;
    }

    // Types the primary rows and the secondary rows into an empty table.
    static void typeWindings(MainWindow& w, const std::vector<Row>& pri, const std::vector<Row>& sec) {
        auto rows = [&w](const char* grid, const std::vector<Row>& typed, bool current) {
            FlexGrid* g = test::grid(w, QString::fromUtf8(grid));
            for (int r = 0; r < static_cast<int>(typed.size()); ++r) {
                const Row row = typed[static_cast<size_t>(r)];
                const std::pair<int, const char*> cells[] = {
                    {0, row.start}, {2, row.end}, {4, row.volts}, {5, current ? row.amps : nullptr}};
                for (const auto& [col, text] : cells)
                    if (text && g->TextMatrix(r, col) != QString::fromUtf8(text))
                        typeCell(w, grid, r, col, text);
            }
        };
        rows("MSFlexGrid1", pri, false);
        rows("MSFlexGrid3", sec, true);
    }

    static QLabel* label(MainWindow& w, int k) {
        return test::control<QLabel>(w, QStringLiteral("lblDsc_%1").arg(k));
    }
    static QLabel* dot(MainWindow& w, int k) {
        return test::control<QLabel>(w, QStringLiteral("lblColor_%1").arg(k));
    }

    // The captions of the labels the production sheet shows, and the number of dots shown.
    static QStringList shownLabels(MainWindow& w) {
        QStringList out;
        for (int k = 1; k <= 34; ++k)
            if (label(w, k)->isVisible()) out << label(w, k)->text();
        return out;
    }
    static int shownDots(MainWindow& w) {
        int n = 0;
        for (int k = 1; k <= 34; ++k) n += dot(w, k)->isVisible() ? 1 : 0;
        return n;
    }

    static QAction* markItem(MainWindow& w, const char* name) {
        for (QAction* a : test::popup(w, QStringLiteral("mnuMarkF"))->actions())
            if (a->objectName() == QString::fromUtf8(name)) return a;
        ADD_FAILURE() << name;
        return nullptr;
    }

    std::string file(const std::string& name) const { return folder.str() + "/" + name; }

    kolvar::test::TempDir folder;
};

const std::vector<Row> kOnePrimary = {{"1", "2", "220", nullptr}};
// Six separate secondaries: fourteen leads in all.
const std::vector<Row> kSixSecondaries = {{"3", "4", "24", "0.2"},  {"5", "6", "18", "0.2"},
                                          {"7", "8", "15", "0.2"},  {"9", "10", "12", "0.2"},
                                          {"11", "12", "9", "0.2"}, {"13", "14", "6", "0.2"}};
const std::vector<Row> kTwoSecondaries = {{"A", "B", "12", "1"}, {"C", "D", "5", "0.5"}};

}  // namespace

// After New the sheet shows no label of the previous design; a smaller design after a bigger
// one shows its own six labels and dots, none of the first design's.
TEST_F(TypedDesignSheets, TheFigureShowsOnlyTheSlotsOfTheDesignShown) {
    MainWindow& w = start();
    typeWindings(w, kOnePrimary, kSixSecondaries);
    designWithF5(w);
    w.runCommand("mnuViewMake");
    EXPECT_EQ(shownLabels(w).size(), 14);
    EXPECT_EQ(shownDots(w), 14);

    newDesign(w);
    w.runCommand("mnuViewMake");
    EXPECT_EQ(shownLabels(w), QStringList{});
    EXPECT_EQ(shownDots(w), 0);

    typeWindings(w, kOnePrimary, kTwoSecondaries);
    designWithF5(w);
    w.runCommand("mnuViewMake");
    EXPECT_EQ(shownLabels(w), (QStringList{"1", "2", "A", "B", "C", "D"}));
    EXPECT_EQ(shownDots(w), 6);
    EXPECT_FALSE(label(w, 15)->isVisible());  // a label of the first design cannot be grabbed

    // The label-mode command places the same slots again.
    markItem(w, "mnuMarkFVolt")->trigger();
    EXPECT_EQ(shownLabels(w), (QStringList{"220V", "0V", "12V", "0V", "5V", "0V"}));
    EXPECT_EQ(shownDots(w), 6);
}

// F5 ends on the simulation sheet and the user saves there: the file holds the figure, which
// an Open shows on the production sheet, and the label-mode and size commands change it.
TEST_F(TypedDesignSheets, ADesignSavedFromTheSimulationSheetReopensWithItsFigure) {
    MainWindow& w = start();
    typeWindings(w, kOnePrimary, kTwoSecondaries);
    designWithF5(w);
    dialogs.answerSave(file("sim.Vqd"));
    w.runCommand("mnuFileSaveAs");
    ASSERT_EQ(box.codes(), std::vector<int>{});
    DesignRecord stored;
    ASSERT_TRUE(readDesignFile(file("sim.Vqd"), stored));
    EXPECT_GT(stored.MarkTextX(1), 0);
    EXPECT_EQ(stored.MarkText(11), "A");
    EXPECT_EQ(stored.MarkFigFile, ctx.Dirs.ImageDir + "mk240.gif");

    w.runCommand("mnuFileNew");
    dialogs.answerOpen(file("sim.Vqd"));
    w.runCommand("mnuFileOpen");
    ASSERT_EQ(box.codes(), std::vector<int>{});
    w.runCommand("mnuViewMake");
    EXPECT_EQ(shownLabels(w), (QStringList{"1", "2", "A", "B", "C", "D"}));
    EXPECT_EQ(shownDots(w), 6);

    ctx.clearDesignMark();
    markItem(w, "mnuMarkFVoltCur")->trigger();
    EXPECT_EQ(shownLabels(w), (QStringList{"220V", "0V", "12V/1A", "0V/1A", "5V/0.5A", "0V/0.5A"}));
    EXPECT_TRUE(ctx.designDirty());
    const int smallFont = dot(w, 11)->font().pixelSize();
    const int32_t y = ctx.Design.MarkDotY(11);
    markItem(w, "mnuMarkFColorL")->trigger();
    EXPECT_GT(dot(w, 11)->font().pixelSize(), smallFont);
    EXPECT_NE(ctx.Design.MarkDotY(11), y);  // placed for the bigger mark
    markItem(w, "mnuMarkFColorNO")->trigger();
    EXPECT_EQ(shownDots(w), 0);
    EXPECT_EQ(shownLabels(w).size(), 6);
}

// The view chosen in the figure menu comes back with the design: caption and tick agree.
TEST_F(TypedDesignSheets, TheBottomViewIsShownAgainWhenTheDesignIsOpened) {
    MainWindow& w = start();
    typeWindings(w, kOnePrimary, kTwoSecondaries);
    designWithF5(w);
    w.runCommand("mnuViewMake");
    markItem(w, "mnuMarkFBottom")->trigger();
    QLabel* caption = test::control<QLabel>(w, "Label1_54");
    EXPECT_EQ(caption->text(), QStringLiteral("底视"));
    dialogs.answerSave(file("bottom.Vqd"));
    w.runCommand("mnuFileSaveAs");

    // A new design seen from the top, left unsaved (No to the question before the Open).
    w.runCommand("mnuFileNew");
    markItem(w, "mnuMarkFTop")->trigger();
    ASSERT_EQ(caption->text(), QStringLiteral("顶视"));
    box.answer(MessageAnswer::No);
    dialogs.answerOpen(file("bottom.Vqd"));
    w.runCommand("mnuFileOpen");
    ASSERT_EQ(box.shown().size(), 1u);  // the save question
    ASSERT_EQ(box.unscripted(), 0u);
    w.runCommand("mnuViewMake");
    EXPECT_EQ(caption->text(), QStringLiteral("底视"));
    test::sendMouse(test::control<QWidget>(w, "Image2"), QEvent::MouseButtonPress, Qt::LeftButton,
                    QPoint(5, 5));
    EXPECT_TRUE(markItem(w, "mnuMarkFBottom")->isChecked());
    EXPECT_FALSE(markItem(w, "mnuMarkFTop")->isChecked());
}

// Only the items that carry a tick show a check box.
TEST_F(TypedDesignSheets, OnlyTheTickedItemsOfTheFigureMenuAreCheckable) {
    MainWindow& w = start();
    QStringList checkable, plain;
    for (QAction* a : test::popup(w, QStringLiteral("mnuMarkF"))->actions())
        if (!a->isSeparator()) (a->isCheckable() ? checkable : plain) << a->text();
    EXPECT_EQ(plain, (QStringList{"更换视图", "自定义出线图"}));
    EXPECT_EQ(checkable,
              (QStringList{"顶视", "底视", "编号标注", "电压标注", "电流标注", "电压电流标注", "无标注",
                           "小色标", "较小色标", "中色标", "较大色标", "大色标", "无色标"}));
}

// A lead given no colour gets the same dot after New as after a fresh start.
TEST_F(TypedDesignSheets, AnUncolouredLeadHasTheSameDotAfterNewAsAtAFreshStart) {
    MainWindow& w = start();
    typeWindings(w, kOnePrimary, kTwoSecondaries);
    designWithF5(w);
    w.runCommand("mnuViewMake");
    const QColor fresh = dot(w, 1)->palette().color(QPalette::WindowText);
    EXPECT_EQ(fresh, QColor(Qt::black));

    newDesign(w);
    typeWindings(w, kOnePrimary, kTwoSecondaries);
    designWithF5(w);
    w.runCommand("mnuViewMake");
    for (int k : {1, 2, 11, 14}) EXPECT_EQ(dot(w, k)->palette().color(QPalette::WindowText), fresh) << k;
}

// The autotransformer's power factor is that of its input: input power over input
// volt-amperes, whose reactive part is the magnetizing current of the 220 V winding that takes
// the supply (that winding's current less its active part: iron loss and reflected load).
TEST_F(TypedDesignSheets, TheAutotransformerShowsThePowerFactorOfItsInput) {
    editSettings([](SettingsRecord& s) { s.AutoTrans = 1; });
    MainWindow& w = start();
    typeWindings(w, kOnePrimary, {{"3", "4", "110", "0.273"}});
    designWithF5(w);
    const DesignRecord& d = ctx.Design;
    const double input = static_cast<double>(d.OutPower) + d.IronLoss + d.PriCopperLoss + d.SecCopperLoss;
    const double active = d.IronLoss / 220.0 + d.PrimaryTable(0, DesignCol::PriLoadCur);
    const double primary = d.PrimaryTable(0, DesignCol::PriFullCur);
    const double magnetizing = std::sqrt(primary * primary - active * active);
    const double va = 220.0 * std::hypot(input / 220.0, magnetizing);
    const double expected = input / va;
    const double shown = test::grid(w, "MSFlexGrid12")->TextMatrix(3, 6).toDouble();
    EXPECT_GT(shown, 0.5);
    EXPECT_LE(shown, 1.0);
    EXPECT_NEAR(shown, std::min(expected, 1.0), 0.0006);
}

// The input current on the simulation sheet is the current the design draws from the mains:
// with the power factor and the efficiency beside it, it takes in the output and the losses.
// It is the current of the winding that takes the supply, the primary (an autotransformer's
// primary carries its load too), whose active part also covers the copper loss of the
// magnetizing current and the shortfall of the full-load voltages: within a few per cent.
namespace {
void expectTheSheetShowsTheInput(MainWindow& w, const AppContext& ctx) {
    FlexGrid* overall = test::grid(w, "MSFlexGrid12");
    const double current = overall->TextMatrix(5, 4).toDouble();
    const double powerFactor = overall->TextMatrix(3, 6).toDouble();
    const double efficiency = overall->TextMatrix(2, 6).toDouble();
    ASSERT_GT(efficiency, 50.0);
    EXPECT_EQ(overall->TextMatrix(5, 4).toStdString(), sheets::RoundedText(ctx.Design.InputCurrent, 3));
    const double inputPower = ctx.Design.OutPower / (efficiency / 100);
    EXPECT_NEAR(220 * current * powerFactor, inputPower, 0.01 * inputPower);
    const double primary = ctx.Design.PrimaryTable(0, DesignCol::PriFullCur);
    EXPECT_GT(primary, ctx.Design.NoLoadCurCalc);  // it carries the load
    EXPECT_NEAR(current, primary, 0.05 * current);
}
}  // namespace

TEST_F(TypedDesignSheets, TheAutotransformerShowsTheCurrentOfItsInput) {
    editSettings([](SettingsRecord& s) { s.AutoTrans = 1; });
    MainWindow& w = start();
    typeWindings(w, kOnePrimary, {{"3", "4", "110", "0.273"}});
    designWithF5(w);
    expectTheSheetShowsTheInput(w, ctx);
}

TEST_F(TypedDesignSheets, ATransformerShowsTheCurrentOfItsInput) {
    MainWindow& w = start();
    typeWindings(w, kOnePrimary, kTwoSecondaries);
    designWithF5(w);
    expectTheSheetShowsTheInput(w, ctx);
}

// A shield lead given no colour has the black dot of every other lead given none, whether the
// shield's leads are numbered at a fresh start, after New, or switched on after a design without
// the shield (on the white frame a white dot could not be seen).
TEST_F(TypedDesignSheets, AShieldLeadGivenNoColourHasTheDotOfTheOtherLeads) {
    MainWindow& w = start();
    auto shieldOff = [this, &w] {
        auto* box = test::control<QCheckBox>(w, QStringLiteral("Check1_1"));
        if (box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
        ASSERT_EQ(ctx.Design.StaticShield, 0);
    };
    const struct {
        const char* what;
        std::function<void()> before;
    } cases[] = {
        {"at a fresh start", [] {}},
        {"after New", [&] { newDesign(w); }},
        {"after a design without the shield",
         [&] {
             newDesign(w);
             shieldOff();
             typeWindings(w, kOnePrimary, kTwoSecondaries);
             designWithF5(w);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        shieldOn(w);
        typeCell(w, "MSFlexGrid2", 0, 0, "S1");
        typeCell(w, "MSFlexGrid2", 1, 0, "S2");
        typeWindings(w, kOnePrimary, kTwoSecondaries);
        designWithF5(w);
        w.runCommand("mnuViewMake");
        for (int k : {1, 9, 10}) {
            ASSERT_TRUE(dot(w, k)->isVisible()) << k;
            EXPECT_EQ(dot(w, k)->palette().color(QPalette::WindowText).name(), QStringLiteral("#000000"))
                << k;
        }
    }
}
