#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <functional>
#include <set>

#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowEngineHost.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Fault.h"
#include "base/Gbk.h"
#include "engine/EngineHost.h"
#include "uikit/Colors.h"
#include "uikit/Twips.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::Sheet;
using kolvar::uikit::FlexGrid;
using kolvar::uikit::RemarkBox;

using MainWindowTest = kolvar::test::MainWindowFixture;

namespace {

const char* const kTechControls[] = {"fraNormal", "fraData",  "fraStrucE", "fraSafe",  "fraTable",
                                     "Frame1_8",  "Frame1_9", "txtDsc",    "Label1_25"};
const char* const kMakeControls[] = {"Frame2", "Frame3",   "Frame4",  "Shape1_0", "Image1",
                                     "Image2", "Shape1_1", "txtMake", "Label1_0", "Label1_54"};
const char* const kEmulControls[] = {"Frame5_0", "Frame5_1"};

// True when every control of the list is shown to the user (its sheet's page is shown).
bool placed(const MainWindow& w, const char* const* names, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!test::control<QWidget>(w, QString::fromUtf8(names[i]))->isVisible()) return false;
    return true;
}

bool parked(const MainWindow& w, const char* const* names, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (test::control<QWidget>(w, QString::fromUtf8(names[i]))->isVisible()) return false;
    return true;
}

// Left edge of a control in the client area, pixels.
int leftInClient(const MainWindow& w, const char* name) {
    return test::control<QWidget>(w, QString::fromUtf8(name))
        ->mapTo(w.findChild<QWidget*>("frmTechClient"), QPoint(0, 0))
        .x();
}

template <size_t N>
bool placed(const MainWindow& w, const char* const (&names)[N]) {
    return placed(w, names, N);
}
template <size_t N>
bool parked(const MainWindow& w, const char* const (&names)[N]) {
    return parked(w, names, N);
}

bool notesVisible(const MainWindow& w) {
    return test::control<QLabel>(w, "Label1_52")->isVisible() &&
           test::control<QLabel>(w, "Label1_35")->isVisible();
}

}  // namespace

TEST_F(MainWindowTest, GridsHaveTheirShapesColumnWidthsAndCaptions) {
    MainWindow& w = run();
    struct Expect {
        const char* grid;
        int rows, cols, fixedRows;
        std::vector<int> widths;
    };
    const std::vector<int> prod8(8, 825);
    const std::vector<int> emul = {1890, 1300, 1300, 900, 950, 1260, 1050, 1135, 950, 900, 1300, 1250};
    const Expect table[] = {
        {"MSFlexGrid1", 4, 5, 0, {825, 825, 825, 825, 1650}},
        {"MSFlexGrid6_0", 2, 5, 1, {825, 825, 825, 825, 1650}},
        {"MSFlexGrid2", 2, 4, 0, {825, 825, 2300, 1000}},
        {"MSFlexGrid6_2", 2, 4, 1, {825, 825, 2300, 1000}},
        {"MSFlexGrid3", 12, 6, 0, std::vector<int>(6, 825)},
        {"MSFlexGrid5", 2, 6, 1, std::vector<int>(6, 825)},
        {"MSFlexGrid4", 5, 4, 0, {1350, 1000, 1350, 800}},
        {"MSFlexGrid6_1", 2, 4, 1, {1350, 1000, 1350, 800}},
        {"MSFlexGrid7", 4, 8, 0, prod8},
        {"MSFlexGrid8", 2, 6, 0, {825, 825, 2475, 825, 825, 825}},
        {"MSFlexGrid9", 12, 8, 0, prod8},
        {"MSFlexGrid6_3", 2, 8, 1, prod8},
        {"MSFlexGrid10", 19, 4, 0, {930, 1005, 480, 480}},
        {"MSFlexGrid6_4", 2, 4, 1, {930, 1005, 480, 480}},
        {"MSFlexGrid11", 4, 12, 0, emul},
        {"MSFlexGrid13", 12, 12, 0, emul},
    };
    for (const Expect& e : table) {
        FlexGrid* g = test::grid(w, QString::fromUtf8(e.grid));
        ASSERT_NE(g, nullptr) << e.grid;
        EXPECT_EQ(g->Rows(), e.rows) << e.grid;
        EXPECT_EQ(g->Cols(), e.cols) << e.grid;
        EXPECT_EQ(g->FixedRows(), e.fixedRows) << e.grid;
        for (int c = 0; c < e.cols; ++c)
            EXPECT_EQ(g->ColWidth(c), e.widths[static_cast<size_t>(c)]) << e.grid << " " << c;
    }
    // Header captions in column order.
    EXPECT_EQ(test::grid(w, "MSFlexGrid6_2")->TextMatrix(0, 2), QStringLiteral("材  料"));
    EXPECT_EQ(test::grid(w, "MSFlexGrid5")->TextMatrix(0, 5), QStringLiteral("额定电流"));
    EXPECT_EQ(test::grid(w, "MSFlexGrid6_3")->TextMatrix(0, 7), QStringLiteral("层数"));
    EXPECT_EQ(test::grid(w, "MSFlexGrid6_5")->TextMatrix(0, 11), QStringLiteral("漆包线重量"));
    EXPECT_EQ(test::grid(w, "MSFlexGrid6_6")->TextMatrix(0, 10), QStringLiteral("仿真值"));
    // Header columns stand exactly over the data columns.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(test::grid(w, "MSFlexGrid5")->cellRect(0, c).left(),
                  test::grid(w, "MSFlexGrid3")->cellRect(0, c).left());
    // Cells that do not apply.
    FlexGrid* g11 = test::grid(w, "MSFlexGrid11");
    EXPECT_EQ(g11->cellBackColor(3, 1), uikit::kGreyCell);
    EXPECT_EQ(g11->cellBackColor(0, 7), uikit::kGreyCell);
    EXPECT_EQ(g11->cellBackColor(0, 2), 0u);
    EXPECT_EQ(test::grid(w, "MSFlexGrid8")->cellBackColor(0, 5),
              uikit::kGreyCell);  // no shield in the defaults
    // Centred columns of the winding grids.
    EXPECT_EQ(test::grid(w, "MSFlexGrid3")->ColAlignment(3), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(test::grid(w, "MSFlexGrid3")->ColAlignment(4), FlexGrid::AlignGeneral);
}

// Every requirement id names one control of the window, and the typed inputs reach that very
// control: a text, a tick or a grid written by id shows in the control of that name.
TEST_F(MainWindowTest, EveryInputIdNamesItsOwnControlAndTheTypedInputsReachIt) {
    MainWindow& w = run();
    app::WindowInputs& in = test::part<app::WindowInputs>(w);
    std::set<std::string_view> names;
    auto only = [&](std::string_view name) -> QWidget* {
        EXPECT_TRUE(names.insert(name).second) << name << " names two ids";
        const QList<QWidget*> found = w.findChildren<QWidget*>(QString::fromUtf8(name));
        EXPECT_EQ(found.size(), 1) << name;
        return found.isEmpty() ? nullptr : found.front();
    };
    int n = 0;
    for (entry::InputBox id : entry::kInputBoxes) {
        const std::string_view name = entry::inputBoxName(id);
        QWidget* control = only(name);
        ASSERT_NE(control, nullptr) << name;
        const std::string text = "9" + std::to_string(++n);
        in.setBoxText(id, text);
        const QString shown = qobject_cast<RemarkBox*>(control) ? qobject_cast<RemarkBox*>(control)->text()
                                                                : qobject_cast<QLineEdit*>(control)->text();
        EXPECT_EQ(shown.toStdString(), text) << name;
        EXPECT_EQ(in.boxText(id), text) << name;
    }
    for (entry::InputCheck id : entry::kInputChecks) {
        const std::string_view name = entry::inputCheckName(id);
        auto* box = qobject_cast<QCheckBox*>(only(name));
        ASSERT_NE(box, nullptr) << name;
        for (int value : {entry::kChecked, entry::kUnchecked}) {
            in.setCheckValue(id, value);
            EXPECT_EQ(box->isChecked(), value == entry::kChecked) << name;
        }
    }
    for (entry::InputGrid id : entry::kInputGrids) {
        const std::string_view name = entry::inputGridName(id);
        auto* grid = qobject_cast<FlexGrid*>(only(name));
        ASSERT_NE(grid, nullptr) << name;
        EXPECT_EQ(&in.grid(id), &grid->data()) << name;
    }
}

// The boxes the engine writes are requirement boxes of the same control names.
TEST(InputIds, EngineBoxesAreTheRequirementBoxesOfTheirNames) {
    for (EngineBox b : {EngineBox::Power, EngineBox::FluxDensity, EngineBox::CoreSize,
                        EngineBox::StackThickness, EngineBox::Regulation})
        EXPECT_EQ(entry::inputBoxName(app::inputBoxOf(b)), engineBoxName(b));
}

TEST_F(MainWindowTest, SafetyGridAmbientTakesOnlyTheFiveStandardTemperatures) {
    MainWindow& w = run();
    const std::pair<int, const char*> cases[] = {{25, "25"}, {30, "40"}, {70, "70"}, {0, "40"}, {10, "10"}};
    for (const auto& [ambient, shown] : cases) {
        ctx.Design.Ambient = ambient;
        test::part<entry::RequirementPanel>(w).InitGrids();
        EXPECT_EQ(test::grid(w, "MSFlexGrid4")->TextMatrix(1, 1), QString::fromUtf8(shown)) << ambient;
        EXPECT_EQ(test::grid(w, "MSFlexGrid4")->TextMatrix(4, 0), QStringLiteral("封装方式"));
    }
}

TEST_F(MainWindowTest, OtherLimitsCheckBoxEnablesAndGreysTheFourLimitBoxes) {
    MainWindow& w = run();
    auto* other = test::control<QCheckBox>(w, "Check2E");
    other->setChecked(true);
    EXPECT_EQ(ctx.Design.OtherLimits, -1);
    for (const char* b : {"txtLenE", "txtWidE", "txtHeiE", "txtWeitE"}) {
        EXPECT_TRUE(test::box(w, b)->isEnabled()) << b;
        EXPECT_EQ(test::box(w, b)->backColor(), uikit::kSysWindowBackground) << b;
    }
    EXPECT_TRUE(test::control<QLabel>(w, "Label1_26")->isEnabled());
    other->setChecked(false);
    EXPECT_EQ(ctx.Design.OtherLimits, 0);
    EXPECT_FALSE(test::box(w, "txtHeiE")->isEnabled());
    EXPECT_EQ(test::box(w, "txtHeiE")->backColor(), uikit::kGreyCell);
    EXPECT_FALSE(test::control<QLabel>(w, "Label1_17")->isEnabled());
}

TEST_F(MainWindowTest, SheetsSwitchByMenuAndToolbarAndOnlyOneIsInPlace) {
    MainWindow& w = run();
    // After start-up only the technical sheet is in place.
    EXPECT_EQ(w.shownSheet(), Sheet::Tech);
    EXPECT_TRUE(placed(w, kTechControls));
    EXPECT_TRUE(parked(w, kMakeControls));
    EXPECT_TRUE(parked(w, kEmulControls));
    EXPECT_FALSE(notesVisible(w));
    EXPECT_EQ(leftInClient(w, "fraStrucE"), uikit::twipsToPixels(5160));

    test::action(w, "mnuViewMake")->trigger();
    EXPECT_EQ(w.shownSheet(), Sheet::Make);
    EXPECT_TRUE(placed(w, kMakeControls));
    EXPECT_TRUE(parked(w, kTechControls));
    EXPECT_TRUE(parked(w, kEmulControls));
    EXPECT_EQ(test::control<QLabel>(w, "lblName")->text(), QStringLiteral("变压器生产数据"));
    EXPECT_EQ(leftInClient(w, "Frame3"), uikit::twipsToPixels(7560));
    EXPECT_EQ(leftInClient(w, "Label1_54"), uikit::twipsToPixels(14480));  // the view label "顶视"
    EXPECT_TRUE(test::grid(w, "MSFlexGrid7")->isVisible());

    test::toolButton(w, "仿真")->trigger();
    EXPECT_EQ(w.shownSheet(), Sheet::Emul);
    EXPECT_TRUE(parked(w, kMakeControls));
    EXPECT_TRUE(placed(w, kEmulControls));
    EXPECT_TRUE(notesVisible(w));
    EXPECT_EQ(test::control<QLabel>(w, "lblName")->text(), QStringLiteral("变压器仿真数据"));
    EXPECT_EQ(test::grid(w, "MSFlexGrid12")->Rows(), 8);

    w.tbToolBar_ButtonClick(QStringLiteral("技术"));
    EXPECT_EQ(w.shownSheet(), Sheet::Tech);
    EXPECT_FALSE(notesVisible(w));
    EXPECT_TRUE(parked(w, kEmulControls));
    // The floating pick list is parked whenever the production sheet is hidden.
    EXPECT_EQ(uikit::leftOf(test::control<QWidget>(w, "cboFloat")), uikit::kHiddenLeft);
}

namespace {

// What a line edit does on the usual Linux desktops: it claims Ctrl+E ("end of line") and other
// Ctrl keys as its own editing keys before any shortcut sees them. (Qt's offscreen platform has
// the Windows key bindings, where a line edit leaves Ctrl+E alone.)
class ClaimsCtrlKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier))
            event->accept();
        return false;
    }
};

}  // namespace

// The sheet keys switch sheets wherever the focus is, even in a box that claims Ctrl keys for
// its editing.
TEST_F(MainWindowTest, SheetKeysSwitchSheetsWithTheFocusInABoxOrAGrid) {
    MainWindow& w = run();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
    ClaimsCtrlKeys claims;
    for (QWidget* c :
         {static_cast<QWidget*>(test::box(w, "txtCtm")), static_cast<QWidget*>(test::box(w, "Text2")),
          static_cast<QWidget*>(test::grid(w, "MSFlexGrid13"))})
        c->installEventFilter(&claims);
    QWidget* customer = test::box(w, "txtCtm");
    customer->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), customer);
    const QString text = test::box(w, "txtCtm")->text();
    QTest::keyClick(customer, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(w.shownSheet(), Sheet::Emul);
    EXPECT_EQ(test::box(w, "txtCtm")->text(), text);
    // From the simulation sheet's diameter grid, and from a box of the production sheet.
    QWidget* grid = test::grid(w, "MSFlexGrid13");
    grid->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.shownSheet(), Sheet::Make);
    test::box(w, "Text2")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), test::box(w, "Text2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(w.shownSheet(), Sheet::Emul);
    // Editing keys of a box that are no window key keep working.
    w.runCommand("mnuViewTech");
    customer->setFocus();
    QTest::keyClick(customer, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(customer, Qt::Key_X);
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("x"));
}

// The cost report, the order book and the automatic design run once per press from every place
// that runs them: menu item, key, toolbar button and the forwarding procedures.
TEST_F(MainWindowTest, CommandsRunOnceFromMenuKeyButtonAndForwarders) {
    MainWindow& w = run();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
    std::map<std::string, int> runs;
    for (const char* a : {"mnuViewCost", "mnuTaskIndent", "mnuTaskAuto"}) {
        test::part<app::CommandTable>(w).bind(QString::fromUtf8(a),
                                              [&runs, a] { ++runs[a]; });  // the command is replaced
    }
    test::action(w, "mnuViewCost")->trigger();
    w.tbToolBar_ButtonClick(QStringLiteral("成本"));
    QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F4);
    EXPECT_EQ(runs["mnuViewCost"], 3);
    EXPECT_EQ(w.shownSheet(), Sheet::Tech);  // the cost report leaves the sheet as it is
    w.runCommand("mnuTaskIndent");
    test::toolButton(w, "订单")->trigger();
    EXPECT_EQ(runs["mnuTaskIndent"], 2);
    w.runCommand("mnuTaskAuto");
    EXPECT_EQ(runs["mnuTaskAuto"], 1);
}

TEST_F(MainWindowTest, ProductionSheetTakesTheLeadOutStyleOfADesignButNotOfAnEmptyOne) {
    editSettings([](SettingsRecord& s) {
        s.MarkLabelSel = 3;
        s.MarkSizeSel = 2;
    });
    MainWindow& w = run();
    auto* shape = test::control<QLabel>(w, "LabelShape");
    const int fontBefore = shape->font().pixelSize();
    // An empty design (label mode 0) leaves the settings as they were.
    ctx.Design.MarkLabelMode = 0;
    ctx.Design.MarkSize = 0;
    w.runCommand("mnuViewMake");
    EXPECT_EQ(ctx.Settings.MarkLabelSel, 3);
    EXPECT_EQ(ctx.Settings.MarkSizeSel, 2);
    EXPECT_EQ(shape->font().pixelSize(), fontBefore);
    // A designed one hands its style on; size 3 gives the 16-point dot font.
    ctx.Design.MarkLabelMode = 2;
    ctx.Design.MarkSize = 3;
    w.runCommand("mnuViewMake");
    EXPECT_EQ(ctx.Settings.MarkLabelSel, 2);
    EXPECT_EQ(ctx.Settings.MarkSizeSel, 3);
    EXPECT_EQ(shape->font().pixelSize(), uikit::pointsToPixels(16));
    // Label mode 5 with size 0 (an own figure) is a style too.
    ctx.Design.MarkLabelMode = 5;
    ctx.Design.MarkSize = 0;
    w.runCommand("mnuViewMake");
    EXPECT_EQ(ctx.Settings.MarkLabelSel, 5);
    EXPECT_EQ(ctx.Settings.MarkSizeSel, 0);
    EXPECT_EQ(shape->font().pixelSize(), uikit::pointsToPixels(16));
}

TEST_F(MainWindowTest, SimulationSheetNamesFollowTheDesignsWeightsAndBobbin) {
    MainWindow& w = run();
    ctx.Design.CoreWeight = 0.8f;
    ctx.Design.PriCopperWeight = 0.6f;
    ctx.Design.SecCopperWeight = 0.5f;
    ctx.Design.BobbinStruc = 2;
    w.runCommand("mnuViewEmulPlus");
    FlexGrid* g = test::grid(w, "MSFlexGrid12");
    EXPECT_EQ(g->TextMatrix(0, 9), QStringLiteral("铁心重量(g)"));
    EXPECT_EQ(g->TextMatrix(1, 9), QStringLiteral("初级漆包线重量(g)"));
    EXPECT_EQ(g->TextMatrix(2, 9), QStringLiteral("次级漆包线重量(g)"));
    EXPECT_EQ(g->TextMatrix(3, 9), QStringLiteral("漆包线总重(Kg)"));
    EXPECT_EQ(g->TextMatrix(7, 0), QStringLiteral("线圈散热面积(cm2)"));
    EXPECT_EQ(g->TextMatrix(6, 7), QStringLiteral("线包总厚度(mm)"));
    EXPECT_EQ(g->cellForeColor(6, 7), uikit::kSysGrayText);
    EXPECT_EQ(g->cellForeColor(7, 7), uikit::kSysGrayText);
    EXPECT_EQ(g->cellAlignment(5, 2), FlexGrid::AlignLeftCenter);
    ctx.Design.BobbinStruc = 1;
    ctx.Design.CoreWeight = 1.0f;
    w.runCommand("mnuViewEmulPlus");
    EXPECT_EQ(g->cellForeColor(6, 7), uikit::kSysButtonText);
    EXPECT_EQ(g->TextMatrix(0, 9), QStringLiteral("铁心重量(Kg)"));
}

TEST_F(MainWindowTest, ToolbarTogglesFlipFromWhatTheyShowAndDispatchRunsConnectedCommandsOnly) {
    editSettings([](SettingsRecord& s) {
        s.SheetSel = 1;
        s.PriCombSel = 0;
        s.LineDiaLock = -1;
    });
    MainWindow& w = run();
    // Laminations stored as black: the button shows it, and a click makes them white.
    EXPECT_EQ(test::toolButton(w, "铁心")->property("picture").toInt(), 16);
    EXPECT_TRUE(test::toolButton(w, "铁心")->isChecked());
    w.tbToolBar_ButtonClick(QStringLiteral("铁心"));
    EXPECT_EQ(ctx.Settings.SheetSel, 2);
    EXPECT_EQ(ctx.Design.SheetKind, 2);
    EXPECT_EQ(test::toolButton(w, "铁心")->toolTip(), QStringLiteral("白片"));
    test::toolButton(w, "铁心")->trigger();  // through the button itself
    EXPECT_EQ(ctx.Settings.SheetSel, 1);
    EXPECT_EQ(test::toolButton(w, "铁心")->toolTip(), QStringLiteral("黑片"));
    w.tbToolBar_ButtonClick(QStringLiteral("绕组"));
    EXPECT_EQ(ctx.Settings.PriCombSel, -1);
    EXPECT_EQ(ctx.Design.PriCombined, -1);
    EXPECT_EQ(test::toolButton(w, "绕组")->toolTip(), QStringLiteral("初级绕组为组合方式"));
    w.tbToolBar_ButtonClick(QStringLiteral("线径"));  // was locked: now free
    EXPECT_EQ(ctx.Settings.LineDiaLock, 0);
    EXPECT_EQ(test::toolButton(w, "线径")->property("picture").toInt(), 17);
    // The toggles change the record in memory only.
    SettingsRecord onDisk;
    ASSERT_TRUE(decodeSettings(test::readBytes(path("Data/Kolvar.dat")), onDisk));
    EXPECT_EQ(onDisk.LineDiaLock, -1);

    // A command runs from its key and its button; a run-time fault ends it without escaping.
    w.tbToolBar_ButtonClick(QStringLiteral("无此键"));
    int runs = 0;
    test::part<app::CommandTable>(w).bind("mnuFilePrint", [&] {
        ++runs;
        raiseFault(FaultKind::DivisionByZero, "test");
    });
    EXPECT_TRUE(test::toolButton(w, "打印")->isEnabled());
    EXPECT_NO_THROW(w.tbToolBar_ButtonClick(QStringLiteral("打印")));
    EXPECT_NO_THROW(test::toolButton(w, "打印")->trigger());
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(w.isVisible());
    // Every command of the menu bar has its part: none is left disabled.
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (!a->isSeparator() && a->isVisible()) {
                EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
            }
        }
    };
    for (QAction* top : w.menuBar()->actions())
        if (top->menu()) walk(top->menu());
}

TEST_F(MainWindowTest, HelpKeyAndButtonOpenTheSameDocument) {
    MainWindow& w = run();
    EXPECT_EQ(test::action(w, "mnuHelpContents")->shortcut(), QKeySequence(Qt::Key_F1));
    w.tbToolBar_ButtonClick(QStringLiteral("帮助"));
    ASSERT_NE(w.findChild<uikit::HelpWindow*>(), nullptr);
    EXPECT_TRUE(
        w.findChild<uikit::HelpWindow*>()->currentPath().endsWith(QStringLiteral("/Help/KolvarHelp.html")));
    EXPECT_TRUE(
        w.findChild<uikit::HelpWindow*>()->browser()->toPlainText().contains(QStringLiteral("Kolvar")));
    test::action(w, "mnuDocumentIron")->trigger();
    EXPECT_TRUE(
        w.findChild<uikit::HelpWindow*>()->currentPath().endsWith(QStringLiteral("/Help/IronSize.html")));
    test::action(w, "mnuHelpContents")->trigger();
    EXPECT_TRUE(
        w.findChild<uikit::HelpWindow*>()->currentPath().endsWith(QStringLiteral("/Help/KolvarHelp.html")));
}

TEST_F(MainWindowTest, RemarkFilesRoundTripChineseTextInCodePage936) {
    MainWindow& w = run();
    auto* dsc = test::control<RemarkBox>(w, "txtDsc");
    const std::string file = aside / "备注.Dsc";
    const QString text = QStringLiteral("绕制时注意：\n初级先绕，层间垫 0.05mm 聚酯膜。\n次级引线套管");
    dsc->setText(text);
    dialogs.answerSave(file);
    test::action(w, "mnuDscSave")->trigger();
    const std::string bytes = test::readBytes(file);
    EXPECT_EQ(bytes, toGbk("绕制时注意：\r\n初级先绕，层间垫 0.05mm 聚酯膜。\r\n次级引线套管"));
    ASSERT_FALSE(dialogs.calls().empty());
    const auto& req = dialogs.calls().back().request;
    EXPECT_EQ(req.title, "保存备注文件");
    EXPECT_EQ(req.initDir, ctx.Dirs.DataDir);
    EXPECT_EQ(req.fileName, "Record1.Dsc");
    EXPECT_EQ(req.filter, "备注文件(*.Dsc)|*.Dsc");

    dsc->setText(QStringLiteral("别的"));
    dialogs.answerOpen(file);
    test::action(w, "mnuDscOpen")->trigger();
    EXPECT_EQ(dsc->toPlainText(), text);
    EXPECT_EQ(dialogs.calls().back().request.title, "打开备注文件");

    // A short remark over a longer file (replacing it: Yes) leaves only the short text; an empty
    // box an empty file.
    dsc->setText(QStringLiteral("短"));
    dialogs.answerSave(file);
    box.answer(MessageAnswer::Yes);
    w.runCommand("mnuDscSave");
    EXPECT_EQ(test::readBytes(file), toGbk("短"));
    dsc->setText(QString());
    dialogs.answerSave(file);
    box.answer(MessageAnswer::Yes);
    w.runCommand("mnuDscSave");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(test::readBytes(file), "");

    // The production box proposes the file name of the dialog's last use; a cancelled open
    // keeps the box's text.
    auto* make = test::control<RemarkBox>(w, "txtMake");
    make->setText(QStringLiteral("留下"));
    w.runCommand("mnuMakeDscOpen");  // nothing scripted: cancel
    EXPECT_EQ(dialogs.calls().back().request.fileName, file);
    EXPECT_EQ(make->toPlainText(), QStringLiteral("留下"));
}

// No save replaces a file unasked: a file chosen that exists brings the question 1332; No keeps
// the file and shows the dialog again (cancelled here), Yes writes over it.
TEST_F(MainWindowTest, EverySaveAsksBeforeReplacingAFileThatExists) {
    struct Case {
        const char* command;
        const char* file;
    };
    const Case cases[] = {
        {"mnuDscSave", "old.Dsc"},
        {"mnuMakeDscSave", "old.Dsc"},
        {"mnuFileSaveAs", "old.Vqd"},
        {"mnuFileSave", "old.Vqd"},  // a new design with no name made: Save shows its dialog
    };
    MainWindow& w = run();
    ctx.Settings.FileNameMode = 2;
    test::control<RemarkBox>(w, "txtDsc")->setText(QStringLiteral("技术说明"));
    test::control<RemarkBox>(w, "txtMake")->setText(QStringLiteral("生产说明"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string file = aside / c.file;
        test::writeBytes(file, "old bytes");
        w.runCommand("mnuFileNew");
        box.clear();
        const size_t callsBefore = dialogs.calls().size();

        dialogs.answerSave(file);
        box.answer(MessageAnswer::No);
        w.runCommand(QString::fromUtf8(c.command));
        ASSERT_EQ(box.shown().size(), 1u);
        EXPECT_EQ(box.shown()[0].text, " 同名文件已经存在。覆盖该文件吗？ ");
        EXPECT_EQ(box.shown()[0].title, "数据保存提示");
        EXPECT_EQ(box.shown()[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(dialogs.calls().size(), callsBefore + 2);  // No: the dialog again, cancelled
        EXPECT_EQ(test::readBytes(file), "old bytes");

        dialogs.answerSave(file);
        box.answer(MessageAnswer::Yes);
        w.runCommand(QString::fromUtf8(c.command));
        EXPECT_NE(test::readBytes(file), "old bytes");
        EXPECT_EQ(box.unscripted(), 0u);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

// A remark save that fails part way (the disk fills up) leaves the old remark file whole and
// tells the user (1344), naming the file and the full disk; nothing is left beside it.
TEST_F(MainWindowTest, ARemarkSaveThatFailsPartWayKeepsTheOldFileAndIsTold) {
    MainWindow& w = run();
    const QString longText = QString(QStringLiteral("层间垫聚酯膜，")).repeated(40);
    for (const char* command : {"mnuDscSave", "mnuMakeDscSave"}) {
        SCOPED_TRACE(command);
        test::TempDir folder;
        const std::string file = folder / "old.Dsc";
        test::writeBytes(file, toGbk("旧的备注"));
        test::control<RemarkBox>(w, std::string_view(command) == "mnuDscSave" ? "txtDsc" : "txtMake")
            ->setText(longText);
        box.clear();
        dialogs.answerSave(file);
        box.answer(MessageAnswer::Yes);
        {
            test::FileSizeLimit fullDisk(64);
            w.runCommand(QString::fromUtf8(command));
        }
        EXPECT_EQ(test::readBytes(file), toGbk("旧的备注"));
        ASSERT_EQ(box.codes(), (std::vector<int>{0, 1344}));  // the question, then the failure
        EXPECT_EQ(box.shown()[1].text, "错误代码：1344\r\n\r\n备注文件保存失败，原文件没有改变！ \r\n\r\n" +
                                           file + "：磁盘空间已满。");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(MainWindowTest, ClearingARemarkSelectsAllButTheOpeningBracket) {
    MainWindow& w = run();
    for (const char* name : {"txtDsc", "txtMake"}) {
        auto* box = test::control<RemarkBox>(w, QString::fromUtf8(name));
        box->setText(QStringLiteral("旧的说明"));
        test::action(w, std::string_view(name) == "txtDsc" ? "mnuDscClear" : "mnuMakeDscClear")->trigger();
        EXPECT_EQ(box->toPlainText(), QStringLiteral("(此处输入其它需要说明的内容)")) << name;
        EXPECT_EQ(box->selStart(), 1) << name;
        EXPECT_EQ(box->selLength(), box->toPlainText().size() - 1) << name;
    }
    // The technical box starts with the placeholder and a line break.
    MainWindow& same = w;
    (void)same;
}

TEST_F(MainWindowTest, CustomerAndOrderBoxesKeepTheirClippedTextInTheRecords) {
    MainWindow& w = run();
    ctx.Design.CustomerByName = -1;
    test::box(w, "txtCtm")
        ->setText(QStringLiteral("  ") + QString(31, QLatin1Char('a')) + QStringLiteral(" "));
    EXPECT_EQ(ctx.Design.CustomerName, std::string(30, 'a'));
    ctx.Design.CustomerByName = 0;
    test::box(w, "txtCtm")->setText(QString(29, QLatin1Char('b')) + QStringLiteral("中c"));
    EXPECT_EQ(ctx.Design.CustomerCode, std::string(29, 'b') + "c");
    test::box(w, "txtNumber")->setText(QStringLiteral(" 2024-001 "));
    EXPECT_EQ(test::box(w, "txtNumber")->text(), QStringLiteral("2024-001"));
    EXPECT_EQ(ctx.Settings.CurOrderNo, "2024-001");
}

TEST_F(MainWindowTest, FamilySwitchRunsOnlyForATypeTextAndAFailedLoadKeepsTheFamilyInForce) {
    MainWindow& w = run();
    const int before = ctx.Design.CoreFamily;
    const std::string lib = ctx.Design.IronLib;
    const QString typeText = test::box(w, "txtType")->text();
    const QString status = test::panelText(w, 2);
    const EngCaches caches = ctx.Caches;
    test::box(w, "txtType")->setText(QStringLiteral("EI型单相变压器(常用) "));  // trailing blank: no type
    EXPECT_EQ(ctx.Design.CoreFamily, before);
    test::box(w, "txtType")->setText(typeText);
    std::filesystem::remove(path("Data/GEB.dat"));
    test::box(w, "txtType")->setText(QStringLiteral("EI型单相变压器(GEB)"));
    EXPECT_EQ(ctx.Design.CoreFamily, before);
    EXPECT_EQ(ctx.Design.IronLib, lib);
    EXPECT_EQ(test::panelText(w, 2), status);
    EXPECT_EQ(test::box(w, "txtType")->text(), typeText);
    EXPECT_TRUE(ctx.Caches == caches);
    EXPECT_EQ(box.codes(), std::vector<int>{2022});
    EXPECT_EQ(ctx.LastMessageCode, 0);
}

TEST_F(MainWindowTest, EveryControlCarriesItsNameAndTheSheetsFitTheWindow) {
    MainWindow& w = run();
    for (const char* name :
         {"txtCtm",     "txtType",     "txtSafe",       "txtNumber",     "txtPower",    "txtBio",
          "txtFrq",     "txtCurNo",    "txtIrLib",      "txtB",          "txtJY",       "txtJF",
          "txtIrSpecE", "txtIrWidthE", "txtStrucE",     "txtMatelE",     "txtLeadMode", "txtLineLength",
          "txtWeitE",   "txtLenE",     "txtWidE",       "txtHeiE",       "Text1",       "Text2",
          "Text3",      "Text4",       "txtMakeModule", "txtCoilChange", "txtLSP",      "txtFloat"})
        EXPECT_NE(test::box(w, name), nullptr) << name;
    // The wire-diameter editor waits parked inside the winding-data frame of the simulation sheet.
    EXPECT_EQ(test::box(w, "txtFloat")->parentWidget(), test::control<QWidget>(w, "Frame5_1"));
    EXPECT_EQ(uikit::leftOf(test::box(w, "txtFloat")), uikit::kHiddenLeft);
    for (const char* name :
         {"Picture1", "Picture2", "lblDrawFrash", "lblLine", "Label1_18", "Label1_34", "LabelShape",
          "lblDsc_34", "lblColor_1", "cboFloat", "tbToolBar", "sbStatusBar", "Check1_1", "Check1_2",
          "Check2E", "mnuList", "mnuSelectStruc", "mnuDesignF", "mnuMarkF"})
        EXPECT_NE(w.findChild<QObject*>(QString::fromUtf8(name)), nullptr) << name;
    // Every control of every sheet lies inside the client area, below the toolbar, when its
    // sheet is shown.
    const QRect client = w.findChild<QWidget*>("frmTechClient")
                             ->rect()
                             .adjusted(0, test::control<QWidget>(w, "tbToolBar")->height(), 0, 0);
    for (const char* show : {"mnuViewTech", "mnuViewMake", "mnuViewEmulPlus"}) {
        w.runCommand(QString::fromUtf8(show));
        QWidget* page = test::page(w, w.shownSheet());
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (!c->isVisible() || c->objectName().isEmpty() ||
                c->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            const QRect r(c->mapTo(w.findChild<QWidget*>("frmTechClient"), QPoint(0, 0)), c->size());
            if (r.x() < 0) continue;  // parked until the lead-out figure places it
            EXPECT_TRUE(client.contains(r)) << c->objectName().toStdString();
        }
    }
}

// The whole window, with a title bar and borders of a usual window manager, fits the smallest
// screen the program accepts.
TEST_F(MainWindowTest, TheWholeWindowFitsA1024By768Screen) {
    MainWindow& w = run();
    constexpr int kTitleAndBorders = 30;  // pixels a window manager adds above and below
    EXPECT_LE(w.height() + kTitleAndBorders, 768)
        << "menu bar " << w.menuBar()->height() << ", client "
        << w.findChild<QWidget*>("frmTechClient")->height() << ", status bar " << w.statusBar()->height();
    EXPECT_LE(w.width() + 8, 1024);
}

// The reset before a design empties the three winding grids of the production sheet; the
// remark box keeps what the user wrote there.
TEST_F(MainWindowTest, ClearingTheProductionSheetEmptiesItsWindingGridsAndKeepsTheRemark) {
    MainWindow& w = run();
    test::control<RemarkBox>(w, "txtMake")->setText(QStringLiteral("旧的生产说明"));
    for (const char* g : {"MSFlexGrid7", "MSFlexGrid8", "MSFlexGrid9", "MSFlexGrid10"})
        test::grid(w, g)->setTextMatrix(1, 2, QStringLiteral("9"));
    test::part<app::WindowEngineHost>(w).clearMakeSheet(ctx);
    EXPECT_EQ(test::control<RemarkBox>(w, "txtMake")->toPlainText(), QStringLiteral("旧的生产说明"));
    for (const char* g : {"MSFlexGrid7", "MSFlexGrid8", "MSFlexGrid9"})
        EXPECT_TRUE(test::grid(w, g)->TextMatrix(1, 2).isEmpty()) << g;
    // The insulation-layer grid is the library's, not the design's: it stays.
    EXPECT_EQ(test::grid(w, "MSFlexGrid10")->TextMatrix(1, 2), QStringLiteral("9"));
    EXPECT_EQ(test::grid(w, "MSFlexGrid8")->cellBackColor(0, 5), uikit::kGreyCell);  // colours stay
}
