// Designs typed into the winding grids and run with F5, as the user does, and what the
// production sheet's lead-out figure and the simulation sheet then show: only the slots of the
// design shown, after a bigger design and after New; a design saved from the simulation sheet
// and opened again; an opened design's figure, hand moves included, through every command but
// a design; the view caption; the figure menu's ticks; the colour of an uncoloured
// lead and of an uncoloured shield lead; the autotransformer's power factor and the input
// current.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWindow>
#include <QtTest/QTest>
#include <cmath>
#include <filesystem>
#include <functional>

#include "app/kolvar/MainWindowFixture.h"
#include "sheets/NumberText.h"
#include "shell/DesignFile.h"
#include "uikit/Twips.h"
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

    // A right click on the figure's frame opens the figure's popup; a click on the item chooses
    // it.
    static void chooseOnFigure(MainWindow& w, const char* item) {
        QWidget* frame = test::control<QWidget>(w, "Image2");
        const QPoint at = frame->mapTo(&w, QPoint(5, 5));
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, at);
        QMenu* menu = test::popup(w, QStringLiteral("mnuMarkF"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, test::kHangGuardMs)) << item;
        const QPoint on = menu->actionGeometry(markItem(w, item)).center();
        QTest::mouseMove(menu, on);
        QTest::mouseClick(menu, Qt::LeftButton, {}, on);
        ASSERT_FALSE(menu->isVisible()) << item;
    }

    static void drag(MainWindow& w, QLabel* item, QPoint by) { test::drag(w, item, by); }

    // The lead-out layout a record keeps, slot by slot: text, label anchor, dot centre.
    static std::vector<std::string> layout(const DesignRecord& d) {
        std::vector<std::string> out;
        for (int k = 1; k <= 34; ++k)
            out.push_back(std::to_string(k) + ": " + d.MarkText(k) + " " + std::to_string(d.MarkTextX(k)) +
                          "/" + std::to_string(d.MarkTextY(k)) + " " + std::to_string(d.MarkDotX(k)) + "/" +
                          std::to_string(d.MarkDotY(k)));
        return out;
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
// an Open shows on the production sheet. On the opened design a label-mode command changes no
// label's text, and a size command changes the dots' font or hides them, not their places.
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
    EXPECT_EQ(shownLabels(w), (QStringList{"1", "2", "A", "B", "C", "D"}));
    EXPECT_EQ(ctx.Design.MarkLabelMode, 4);
    EXPECT_TRUE(ctx.designDirty());
    const int smallFont = dot(w, 11)->font().pixelSize();
    markItem(w, "mnuMarkFColorL")->trigger();
    EXPECT_GT(dot(w, 11)->font().pixelSize(), smallFont);
    EXPECT_EQ(ctx.Design.MarkDotY(11), stored.MarkDotY(11));  // the stored place
    markItem(w, "mnuMarkFColorNO")->trigger();
    EXPECT_EQ(shownDots(w), 0);
    EXPECT_EQ(shownLabels(w).size(), 6);
}

// The figure of an opened design is the stored one, hand moves included, through every command
// that is not a design: each item of the figure's popup and the window's other commands leave
// every label and dot where the file has them, in the record, on the sheet and in the file saved
// next. A label-mode command changes no label's text; a size command shows or hides the dots and
// gives them its font. A design lays the figure out anew, and on a design's figure a size
// command puts a moved label back in its computed place.
TEST_F(TypedDesignSheets, AnOpenedDesignKeepsItsFigureThroughEveryCommandButADesign) {
    MainWindow& w = start();
    shieldOn(w);
    typeCell(w, "MSFlexGrid2", 1, 0, "7");
    typeWindings(w, kOnePrimary, {{"3", "5", "24", "1"}, {"4", "5", "12", "1"}, {"6", "8", "9", "0.5"}});
    designWithF5(w);
    dialogs.answerSave(file("d2.Vqd"));
    w.runCommand("mnuFileSaveAs");
    DesignRecord computed;
    ASSERT_TRUE(readDesignFile(file("d2.Vqd"), computed));
    ASSERT_EQ(computed.MarkText(15), "8");

    // Label "8" and the dot of lead 3 moved by hand, and saved.
    w.runCommand("mnuViewMake");
    chooseOnFigure(w, "mnuMarkFNumb");
    drag(w, label(w, 15), QPoint(29, 105));
    drag(w, dot(w, 11), QPoint(-20, 40));
    w.runCommand("mnuFileSave");
    ASSERT_EQ(box.codes(), std::vector<int>{});
    DesignRecord dropped;
    ASSERT_TRUE(readDesignFile(file("d2.Vqd"), dropped));
    ASSERT_NE(dropped.MarkTextY(15), computed.MarkTextY(15));
    ASSERT_NE(dropped.MarkDotY(11), computed.MarkDotY(11));

    auto openDropped = [&] {
        newDesign(w);
        dialogs.answerOpen(file("d2.Vqd"));
        w.runCommand("mnuFileOpen");
        ASSERT_EQ(box.codes(), std::vector<int>{});
        w.runCommand("mnuViewMake");
    };
    openDropped();
    EXPECT_EQ(layout(ctx.Design), layout(dropped));
    const QPoint labelAt = label(w, 15)->pos(), dotAt = dot(w, 11)->pos();
    const QStringList captions = shownLabels(w);
    const int dots = shownDots(w);
    ASSERT_EQ(captions, (QStringList{"1", "2", "7", "3", "4", "5", "6", "8"}));

    const std::string other = file("mk360.gif");
    std::filesystem::copy_file(path("Image/mk360.gif"), other);
    const int kDotsAsOpened = -1;
    const struct {
        const char* what;
        std::function<void()> run;
        int dotPoints;  // the dots' font after the command, 0 none shown
    } cases[] = {
        {"顶视", [&] { chooseOnFigure(w, "mnuMarkFTop"); }, kDotsAsOpened},
        {"底视", [&] { chooseOnFigure(w, "mnuMarkFBottom"); }, kDotsAsOpened},
        {"编号标注", [&] { chooseOnFigure(w, "mnuMarkFNumb"); }, kDotsAsOpened},
        {"电压标注", [&] { chooseOnFigure(w, "mnuMarkFVolt"); }, kDotsAsOpened},
        {"电流标注", [&] { chooseOnFigure(w, "mnuMarkFCur"); }, kDotsAsOpened},
        {"电压电流标注", [&] { chooseOnFigure(w, "mnuMarkFVoltCur"); }, kDotsAsOpened},
        {"无标注", [&] { chooseOnFigure(w, "mnuMarkFNO"); }, kDotsAsOpened},
        {"小色标", [&] { chooseOnFigure(w, "mnuMarkFColor"); }, 8},
        {"较小色标", [&] { chooseOnFigure(w, "mnuMarkFColorSM"); }, 12},
        {"中色标", [&] { chooseOnFigure(w, "mnuMarkFColorM"); }, 16},
        {"较大色标", [&] { chooseOnFigure(w, "mnuMarkFColorML"); }, 20},
        {"大色标", [&] { chooseOnFigure(w, "mnuMarkFColorL"); }, 24},
        {"无色标", [&] { chooseOnFigure(w, "mnuMarkFColorNO"); }, 0},
        {"更换视图",
         [&] {
             dialogs.answerOpen(other);
             chooseOnFigure(w, "mnuMarkFFigChg");
         },
         kDotsAsOpened},
        {"自定义出线图",
         [&] {
             dialogs.answerOpen(std::nullopt);
             chooseOnFigure(w, "mnuMarkFFigSelf");
         },
         0},
        {"技术, 生产",
         [&] {
             w.runCommand("mnuViewTech");
             w.runCommand("mnuViewMake");
         },
         kDotsAsOpened},
        {"仿真, 生产",
         [&] {
             w.runCommand("mnuViewEmulPlus");
             w.runCommand("mnuViewMake");
         },
         kDotsAsOpened},
        {"电示意图 redrawn, 生产",
         [&] {
             w.runCommand("mnuViewTech");
             QTest::mouseClick(test::control<QLabel>(w, QStringLiteral("lblDrawFrash")), Qt::LeftButton);
             w.runCommand("mnuViewMake");
         },
         kDotsAsOpened},
        {"选项 applied", [&] { optionsOk(w); }, kDotsAsOpened},
        {"保存", [&] { w.runCommand("mnuFileSave"); }, kDotsAsOpened},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openDropped();
        c.run();
        ASSERT_EQ(box.codes(), std::vector<int>{});
        EXPECT_EQ(layout(ctx.Design), layout(dropped));
        EXPECT_EQ(label(w, 15)->pos(), labelAt);
        EXPECT_EQ(shownLabels(w), captions);
        if (c.dotPoints == 0) {
            EXPECT_EQ(shownDots(w), 0);
        } else {
            EXPECT_EQ(shownDots(w), dots);
            EXPECT_EQ(dot(w, 11)->pos(), dotAt);
        }
        if (c.dotPoints > 0) {
            EXPECT_EQ(dot(w, 11)->font().pixelSize(), uikit::pointsToPixels(c.dotPoints));
        }

        const std::string saved = file("d6_" + std::to_string(++n) + ".Vqd");
        dialogs.answerSave(saved);
        w.runCommand("mnuFileSaveAs");
        DesignRecord kept;
        ASSERT_TRUE(readDesignFile(saved, kept));
        EXPECT_EQ(layout(kept), layout(dropped));
    }

    // A design lays the figure out anew; on its figure a size command puts a label moved by hand
    // back in its computed place.
    openDropped();
    designWithF5(w);
    w.runCommand("mnuViewMake");
    EXPECT_EQ(layout(ctx.Design), layout(computed));
    drag(w, label(w, 15), QPoint(29, 105));
    ASSERT_NE(ctx.Design.MarkTextY(15), computed.MarkTextY(15));
    chooseOnFigure(w, "mnuMarkFColorL");
    EXPECT_EQ(ctx.Design.MarkTextX(15), computed.MarkTextX(15));
    EXPECT_EQ(ctx.Design.MarkTextY(15), computed.MarkTextY(15));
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
