/*
 * Builds and runs the main technical window: one fixed-size canvas holds three sheets (technical,
 * production, simulation), and a sheet is shown or hidden by moving its frames between their
 * places and kHiddenLeft, so the shown sheet is read back from a frame's left edge. connectEvents
 * wires menu actions, toolbar mirrors, text boxes, check boxes, frames and the drawing label, and
 * most handlers run inside guarded. Form_Load must follow construction: it fills boxes and grids
 * from ctx_.Settings and ctx_.Design, loads libraries and may close the window. Input reading,
 * drawing and sheet refreshes go through the optional hooks_, and closing runs Form_QueryUnload,
 * then Form_Unload, which emits programEnded.
 */
#include "app/kolvar/FrmTech.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/Fault.h"
#include "base/Gbk.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/Material.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "shell/Helpers.h"
#include "shell/MessageCatalog.h"
#include "shell/SettingsFile.h"
#include "uikit/ui/Registry.h"
#include "uikit/ui/SheetWidgets.h"
#include "app/kolvar/ToolIcons.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/HelpWindow.h"
#include "uikit/Twips.h"

namespace kolvar::app {

using uikit::FlexGrid;
using uikit::twipsToPixels;

namespace {

// Written by the constructor and again by Form_Load step 1.
const QString kTitle = QStringLiteral("Kolvar(E) V4.0 Ostrel科技");
// clearRemark selects this text from its second character on, so its first character must stay the
// opening bracket.
const QString kRemarkStart = QStringLiteral("(此处输入其它需要说明的内容)");
// A description and a pattern joined by '|', handed to the common dialog as its Filter for both
// opening and saving remarks.
const QString kRemarkFilter = QStringLiteral("备注文件(*.Dsc)|*.Dsc");

// The three core families: type text, core family, core library, insulation configuration.
struct Family {
    // Compared exactly with txtType's text in txtType_Change, and written into that box by
    // Form_Load.
    const char* type;
    // Stored as Design.CoreFamily; Form_Load picks the row with CoreFamily - 1, so the rows must
    // stay in family order 1, 2, 3.
    int family;
    // Form_Load stores this bare name in Design.IronLib, while txtType_Change stores it with
    // ".mdb" appended.
    const char* ironLib;
};
// Three rows, matched to families 1 to 3 by position; a family above 3 has no row here.
constexpr Family kFamilies[] = {
    {"EI型单相变压器(国标YEI1)", 1, "EIIronLib"},
    {"EI型单相变压器(常用)", 2, "EIFIronLib"},
    {"EI型单相变压器(GEB)", 3, "GEBIronLib"},
};

// Toolbar keys and the menu command each runs (the toggles are the window's own).
struct Dispatch {
    // Matched against the toolbar action's data() string by toolButton, not against its
    // objectName.
    const char* key;
    // The objectName of a menu QAction, looked up with findChild.
    const char* action;
};
// Read twice: connectEvents makes each listed button follow its action's enabled state, and
// tbToolBar_ButtonClick triggers the action for a key. The three toggle keys are absent and go to
// toggleButton instead.
constexpr Dispatch kDispatch[] = {
    {"新文件", "mnuFileNew"},     {"打开", "mnuFileOpen"},         {"保存", "mnuFileSave"},
    {"打印", "mnuFilePrint"},     {"订单", "mnuTaskIndent"},       {"自动标准", "mnuTaskAuto"},
    {"自动经济", "mnuTaskAutoE"}, {"交互标准", "mnuTaskAlt"},      {"交互经济", "mnuTaskAltE"},
    {"技术", "mnuViewTech"},      {"仿真", "mnuViewEmulPlus"},     {"生产", "mnuViewMake"},
    {"成本", "mnuViewCost"},      {"骨架", "mnuDesignFBobbinSel"}, {"选项", "mnuToolsOptions"},
    {"帮助", "mnuHelpContents"},
};

// Item names of the simulation summary grid, by column (0, 2, 5, 7, 9) and row.
constexpr const char* kEmulNames[5][8] = {
    {"磁通密度(T)", "骨架尺寸(mm)", "初级绕线宽度(mm)", "次级绕线宽度(mm)", "线包允许厚度(mm)",
     "骨架外周长(mm)", "铁心散热面积(cm2)", "线圈散热面积(cm2)"},
    {"输出功率(W)", "初级电流密度(A/mm2)", "次级电流密度(A/mm2)", "调整率(%)", "空载电流(mA)", "输入电流(A)",
     "线包温升(℃)", "铁心温升(℃)"},
    {"初级每伏匝数(T/V)", "次级每伏匝数(T/V)", "效率(%)", "功率因数", "初级负载线损(W)", "次级负载线损(W)",
     "负载线损(W)", "负载铁损(W)"},
    {"空载损耗(W)", "漆包线热阻倍率", "初级线包厚度(mm)", "初级满槽率(%)", "次级线包厚度(mm)",
     "次级满槽率(%)", "线包总厚度(mm)", "满槽率(%)"},
    {"铁心重量", "初级漆包线重量", "次级漆包线重量", "漆包线总重", "单位功率用铜(g/W)", "单位功率用铁(g/W)",
     "单位功率体积(cm3/W)", "单位功率重量(g/W)"},
};
// kEmulNames[k] fills column kEmulNameCols[k]; the columns between hold values. Column 9 rows 0 to
// 3 also get a weight unit in ShowEmulSheet.
constexpr int kEmulNameCols[5] = {0, 2, 5, 7, 9};

// Eleven widths, one for each of the eleven captions of MSFlexGrid6_6, so the header and the
// summary grid MSFlexGrid12 line up.
const QList<int> kEmulSummaryWidths = {1650, 1000, 1840, 945, 945, 1700, 945, 1605, 945, 1850, 935};
// Twelve widths, one for each caption of MSFlexGrid6_5; InitGrids gives the same widths to
// MSFlexGrid11 and MSFlexGrid13.
const QList<int> kEmulWindingWidths = {1890, 1300, 1300, 900, 950, 1260, 1050, 1135, 950, 900, 1300, 1250};

}  // namespace

// Builds the whole widget tree; the order matters, since connectEvents looks every control up by
// name and the heading labels must be raised after the sheets are built. env.dialogs is
// dereferenced here, so it must be set.
FrmTech::FrmTech(AppContext& ctx, const FrmTechEnv& env, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), env_(env), dlgCD_(std::make_unique<CommonDialog>(*env.dialogs)) {
    setObjectName(QStringLiteral("frmTech"));
    setWindowTitle(kTitle);
    setFont(uikit::defaultFormFont());
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("frmTechClient"));
    // The client area never resizes; the sheets are laid out in fixed twips positions inside it.
    canvas_->setFixedSize(kClientWidth, kClientHeight);
    canvas_->setAutoFillBackground(true);
    QPalette pal = canvas_->palette();
    pal.setColor(QPalette::Window, uikit::fromBgr(uikit::kSysButtonFace));
    canvas_->setPalette(pal);
    setCentralWidget(canvas_);

    buildMenus();
    buildPopups();
    buildStatusBar();
    // The production note's caption never moves; the frames of the other sheets lie over it.
    makeLabel(canvas_, QStringLiteral("Label1_34"), QStringLiteral("备注："), 360, 8460);
    buildToolbar();
    // Both heading labels start at the same top; placeHeading later sets their x positions side by
    // side.
    for (const char* name : {"lblFloat", "lblName"}) {
        auto* lb = new QLabel(canvas_);
        lb->setObjectName(QString::fromUtf8(name));
        lb->setFont(uikit::headingFont());
        lb->setAttribute(Qt::WA_TranslucentBackground);
        QPalette lp = lb->palette();
        lp.setColor(QPalette::WindowText, uikit::fromBgr(uikit::kTitleBlue));
        lb->setPalette(lp);
        lb->move(0, twipsToPixels(840));
    }
    // The technical sheet's title; each Show*Sheet method replaces it with its own.
    control<QLabel>(QStringLiteral("lblName"))->setText(QStringLiteral("变压器技术数据"));
    buildTechSheet();
    buildMakeSheet();
    buildEmulSheet();
    // The heading stands over the frames' top edges.
    control<QLabel>(QStringLiteral("lblFloat"))->raise();
    control<QLabel>(QStringLiteral("lblName"))->raise();
    // Must run after every build step: the controls it connects are found by name and dereferenced
    // without a null check.
    connectEvents();
    // The window takes the size of its contents and cannot be resized.
    setFixedSize(sizeHint());
}

FrmTech::~FrmTech() = default;

// ---- access ----

FlexGrid* FrmTech::grid(const QString& name) const {
    // control<T> is a lookup by objectName; these wrappers return null when no child has the name.
    return control<FlexGrid>(name);
}
InputBox* FrmTech::box(const QString& name) const {
    return control<InputBox>(name);
}
QAction* FrmTech::action(const QString& name) const {
    return findChild<QAction*>(name);
}
QMenu* FrmTech::popup(const QString& name) const {
    return findChild<QMenu*>(name);
}

// A linear scan of the toolbar's actions by their data() key; null when no button carries the key.
QAction* FrmTech::toolButton(const QString& key) const {
    for (QAction* a : toolbar_->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

// Panels are numbered from 1, so panel 2 reads panels_.at(1); a number out of range gives an empty
// string.
QString FrmTech::panelText(int panel) const {
    return panel >= 1 && panel <= panels_.size() ? panels_.at(panel - 1)->text() : QString();
}

void FrmTech::setPanelText(int panel, const QString& text) {
    // An out-of-range panel number is ignored.
    if (panel >= 1 && panel <= panels_.size()) panels_.at(panel - 1)->setText(text);
}

// twipsToPixels rounds, so the exact twips are kept in a property for leftOf to give back. A null
// widget is ignored.
void FrmTech::setLeft(QWidget* w, int twips) {
    if (!w) return;
    w->move(twipsToPixels(twips), w->y());
    w->setProperty("leftTwips", twips);  // the exact twips, which whole pixels may not hold
}

// The stored twips count only while the widget's pixel x still matches them; a move made without
// setLeft falls back to converting x. A missing widget reads as kHiddenLeft, so shownSheet treats
// it as hidden.
int FrmTech::leftOf(const QWidget* w) {
    if (!w) return kHiddenLeft;
    const QVariant twips = w->property("leftTwips");
    if (twips.isValid() && twipsToPixels(twips.toInt()) == w->x()) return twips.toInt();
    return uikit::pixelsToTwips(w->x());
}

// Only RuntimeFault and std::exception are swallowed; any other thrown type still leaves the
// handler.
void FrmTech::guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeFault&) {
        // The command ends where the fault arose; the window stays usable.
    } catch (const std::exception&) {
    }
}

// Every hook is optional; an empty one is skipped without effect.
void FrmTech::runHook(const std::function<void()>& hook) {
    if (hook) hook();
}

// A missing action gets nothing connected. A found action is enabled here, so the actions this
// window does not connect keep whatever state they had.
void FrmTech::connectCommand(const QString& actionName, std::function<void()> command) {
    QAction* a = action(actionName);
    if (!a) return;
    connect(a, &QAction::triggered, this, [this, command = std::move(command)] { guarded(command); });
    a->setEnabled(true);
}

// Skipped when the text is already equal, so the textChanged handlers fire only on a real change;
// a null box is ignored.
void FrmTech::setBoxText(InputBox* b, const QString& text) {
    if (b && b->text() != text) b->setText(text);
}

// ---- events ----

void FrmTech::connectEvents() {
    // Each menu command runs through guarded, so a fault ends only that command.
    connectCommand(QStringLiteral("mnuFileExit"), [this] { mnuFileExit_Click(); });
    connectCommand(QStringLiteral("mnuViewTech"), [this] { mnuViewTech_Click(); });
    connectCommand(QStringLiteral("mnuViewMake"), [this] { mnuViewMake_Click(); });
    connectCommand(QStringLiteral("mnuViewEmulPlus"), [this] { mnuViewEmulPlus_Click(); });
    connectCommand(QStringLiteral("mnuHelpContents"), [this] { mnuHelpContents_Click(); });
    connectCommand(QStringLiteral("mnuDocumentIron"), [this] { mnuDocumentIron_Click(); });
    connectCommand(QStringLiteral("mnuDocumentLineC"), [this] { mnuDocumentLineC_Click(); });
    connectCommand(QStringLiteral("mnuDocumentLine"), [this] { mnuDocumentLine_Click(); });
    connectCommand(QStringLiteral("mnuDscOpen"), [this] { mnuDscOpen_Click(); });
    connectCommand(QStringLiteral("mnuDscSave"), [this] { mnuDscSave_Click(); });
    connectCommand(QStringLiteral("mnuDscClear"), [this] { mnuDscClear_Click(); });
    connectCommand(QStringLiteral("mnuMakeDscOpen"), [this] { mnuMakeDscOpen_Click(); });
    connectCommand(QStringLiteral("mnuMakeDscSave"), [this] { mnuMakeDscSave_Click(); });
    connectCommand(QStringLiteral("mnuMakeDscClear"), [this] { mnuMakeDscClear_Click(); });

    // The toolbar buttons follow the state of the commands they run.
    for (const Dispatch& d : kDispatch) {
        // Keys or actions that do not exist are passed over.
        QAction* button = toolButton(QString::fromUtf8(d.key));
        QAction* target = action(QString::fromUtf8(d.action));
        if (!button || !target) continue;
        // Copies the current state once; the changed connection below keeps the button in step
        // afterwards.
        button->setEnabled(target->isEnabled());
        connect(target, &QAction::changed, button,
                [button, target] { button->setEnabled(target->isEnabled()); });
    }

    // textChanged also fires on programmatic setText, so Form_Load's setBoxText calls on these
    // four boxes run the handlers too.
    auto onText = [this](const char* name, void (FrmTech::*handler)()) {
        connect(box(QString::fromUtf8(name)), &QLineEdit::textChanged, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    onText("txtType", &FrmTech::txtType_Change);
    onText("txtStrucE", &FrmTech::txtStrucE_Change);
    onText("txtCtm", &FrmTech::txtCtm_Change);
    onText("txtNumber", &FrmTech::txtNumber_Change);

    // Check1_1 and Check1_2 share Check1_Click, told apart by the index. stateChanged also fires
    // on setChecked, so Form_Load's shield step runs Check1_Click(1).
    for (int i : {1, 2}) {
        connect(control<QCheckBox>(QStringLiteral("Check1_%1").arg(i)), &QCheckBox::stateChanged, this,
                [this, i] { guarded([&] { Check1_Click(i); }); });
    }
    connect(control<QCheckBox>(QStringLiteral("Check2E")), &QCheckBox::stateChanged, this,
            [this] { guarded([&] { Check2E_Click(); }); });

    // The popup runs directly at the reported point, outside guarded.
    connect(control<RemarkBox>(QStringLiteral("txtDsc")), &RemarkBox::doubleClicked, this,
            [this](const QPoint& pos) { popup(QStringLiteral("mnuDsc"))->popup(pos); });
    connect(control<RemarkBox>(QStringLiteral("txtMake")), &RemarkBox::doubleClicked, this,
            [this](const QPoint& pos) { popup(QStringLiteral("mnuMakeDsc"))->popup(pos); });

    // Frames named Frame1_<n> pass n to Frame1_Click: mid(7) drops the seven characters of
    // "Frame1_", so "Frame1_8" gives 8.
    for (SheetFrame* f : canvas_->findChildren<SheetFrame*>()) {
        const QString name = f->objectName();
        if (!name.startsWith(QStringLiteral("Frame1_"))) continue;
        const int index = name.mid(7).toInt();
        connect(f, &SheetFrame::clicked, this, [this, index] { guarded([&] { Frame1_Click(index); }); });
    }
    // The label's clicks arrive through eventFilter, since QLabel has no clicked signal.
    control<QLabel>(QStringLiteral("lblDrawFrash"))->installEventFilter(this);
}

// Only a left-button release on lblDrawFrash is consumed; every other event goes on to the base
// filter.
bool FrmTech::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        watched->objectName() == QStringLiteral("lblDrawFrash") &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        guarded([this] { lblDrawFrash_Click(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Once Form_Unload has set ended_, any later close is accepted at once, without asking or
// unloading a second time.
void FrmTech::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    bool cancel = false;
    // A fault inside Form_QueryUnload leaves cancel false, so the window goes on to unload and
    // close.
    guarded([&] { cancel = Form_QueryUnload(); });
    if (cancel) {
        event->ignore();
        return;
    }
    guarded([&] { Form_Unload(); });
    event->accept();
}

// ---- load ----

void FrmTech::placeHeading() {
    // Centres the company label and the title label as a pair across the form width. An empty
    // company name leaves the company label's text as it was; an empty label is given zero width
    // so the title alone is centred.
    auto* company = control<QLabel>(QStringLiteral("lblFloat"));
    auto* title = control<QLabel>(QStringLiteral("lblName"));
    const std::string name = Trim(ctx_.Settings.CompanyName);
    if (!name.empty()) {
        const QString text = QString::fromStdString(name);
        // 18 characters at most (a character outside the basic plane counts as one).
        const std::u32string cps = toCodePoints(name);
        // Cut by code points, not UTF-16 units: a 20-character name keeps its first 18.
        company->setText(cps.size() <= 18 ? text : QString::fromStdString(fromCodePoints(cps.substr(0, 18))));
    }
    company->adjustSize();
    title->adjustSize();
    if (company->text().isEmpty()) company->resize(0, title->height());
    const int formWidth = twipsToPixels(kFormWidth);
    // Half the space the pair leaves: a 1000-pixel form with a 200-pixel company label and a
    // 300-pixel title puts the company at 250 and the title at 450.
    const int left = static_cast<int>((formWidth - company->width() - title->width()) * 0.5);
    company->move(left, company->y());
    title->move(company->x() + company->width(), title->y());
}

// Returns false only when the wire tables fail to load, after closing the window; otherwise true.
// loading_ is true for the duration and cleared on both exits.
bool FrmTech::Form_Load() {
    loading_ = true;
    // 1. Size, place and caption.
    move(std::max((env_.screenPixels.width() - twipsToPixels(kFormWidth)) / 2, 0), 0);
    setWindowTitle(kTitle);
    // 2. All three sheets away.
    HideEmulSheet();
    HideMakeSheet();
    HideTechSheet();
    // 3. The menus.
    for (const char* m : {"mnuFile", "mnuView", "mnuManage"})
        popup(QString::fromUtf8(m))->menuAction()->setEnabled(true);
    // 4. Company heading.
    placeHeading();
    // 5, 6. Grids; the size and weight limits start off.
    InitGrids();
    // Applies the check box's current state to the four limit boxes and Design.OtherLimits.
    Check2E_Click();
    // 7. Electrostatic shield.
    auto* shield = control<QCheckBox>(QStringLiteral("Check1_1"));
    if (ctx_.Design.StaticShield == 0) {
        FlexGrid* g = grid(QStringLiteral("MSFlexGrid2"));
        g->setEnabled(false);
        for (int r = 0; r <= 1; ++r)
            for (int c = 0; c <= 3; ++c) g->setCellBackColor(r, c, uikit::kGreyCell);
        if (shield->isChecked()) shield->setChecked(false);
    } else if (!shield->isChecked()) {
        shield->setChecked(true);
    }
    // 8. Core family.
    ctx_.LastMessageCode = 0;
    const int family = ctx_.Design.CoreFamily;
    const std::string isoCfg[] = {ctx_.Settings.IsoCfgEI, ctx_.Settings.IsoCfgEIF, ctx_.Settings.IsoCfgGEB};
    // CoreFamily 2, for example, takes the second row, "EIFIronLib" and Settings.IsoCfgEIF. When
    // the type text changes, txtType_Change replaces IronLib with the ".mdb" form and reloads the
    // size, core and bobbin data. A family above 3 disables the bobbin structure box; 0 or below
    // changes nothing.
    if (family >= 1 && family <= 3) {
        const Family& f = kFamilies[family - 1];
        ctx_.Design.IronLib = f.ironLib;
        ctx_.Design.IsoTable = isoCfg[family - 1];
        setBoxText(box(QStringLiteral("txtType")), QString::fromUtf8(f.type));
    } else if (family > 3) {
        box(QStringLiteral("txtStrucE"))->setEnabled(false);
    }
    // 9. Status bar.
    setPanelText(2, QStringLiteral("设计") + box(QStringLiteral("txtType"))->text());
    // 10. Requirement boxes from the last-used texts.
    const SettingsRecord& s = ctx_.Settings;
    // Each box with the settings text it takes; the texts of txtStrucE and txtNumber run their
    // change handlers when they differ from the box.
    const std::pair<const char*, const std::string*> last[] = {
        {"txtBio", &s.LastRegul},
        {"txtFrq", &s.LastFrequency},
        {"txtCurNo", &s.LastNoLoadCur},
        {"txtIrLib", &s.LastCoreMat},
        {"txtB", &s.LastFlux},
        {"txtJY", &s.LastPriDensity},
        {"txtJF", &s.LastSecDensity},
        {"txtIrSpecE", &s.LastCoreSpec},
        {"txtIrWidthE", &s.LastStackThick},
        {"txtStrucE", &s.LastBobbinStruc},
        {"txtMatelE", &s.LastBobbinMat},
        {"txtLeadMode", &s.LastLeadMode},
        {"txtLineLength", &s.LastLeadLength},
        {"txtWeitE", &s.LastWeight},
        {"txtLenE", &s.LastLength},
        {"txtWidE", &s.LastWidth},
        {"txtHeiE", &s.LastHeight},
        {"txtSafe", &s.LastSafetyStd},
        {"txtNumber", &s.LastOrderNo},
    };
    for (const auto& [name, text] : last) {
        setBoxText(box(QString::fromUtf8(name)), QString::fromStdString(*text));
        // Set after txtStrucE is filled, so the design takes DefBobbinStruc whether or not the
        // text change ran txtStrucE_Change first.
        if (std::string_view(name) == "txtStrucE") ctx_.Design.BobbinStruc = ctx_.Settings.DefBobbinStruc;
    }
    // 11. Safety grid from the last texts.
    FlexGrid* safety = grid(QStringLiteral("MSFlexGrid4"));
    // Fifteen last-used texts fill columns 1 to 3 of rows 0 to 4: row 2, for example, takes
    // LastSafety(2), LastSafety(7) and LastSafety(12). This replaces the defaults InitGrids wrote
    // into column 1.
    for (int r = 0; r <= 4; ++r) {
        safety->setTextMatrix(r, 1, QString::fromStdString(s.LastSafety(r)));
        safety->setCellAlignment(r, 1, FlexGrid::AlignCenterCenter);
        safety->setTextMatrix(r, 2, QString::fromStdString(s.LastSafety(r + 5)));
        safety->setTextMatrix(r, 3, QString::fromStdString(s.LastSafety(r + 10)));
        safety->setCellAlignment(r, 3, FlexGrid::AlignCenterCenter);
    }
    // The toggle buttons show the settings they stand for.
    RefreshToggleButtons();
    // 12. Technical sheet; the window appears.
    ShowTechSheet();
    HideMakeSheet();
    // Shown between the sheet calls: the technical sheet is placed before the window appears, and
    // the simulation sheet is hidden again after.
    show();
    HideEmulSheet();
    // 13. Insulation layers.
    LoadIsoMt();
    // A missing insulation library is told and cleared; the load goes on.
    if (ctx_.LastMessageCode == 2002) {
        KolvarModule::ShowMessage(*env_.box, 2002, ctx_.LastMessageCode);
        ctx_.LastMessageCode = 0;
    }
    // 14. Wire tables: without them the program cannot design.
    mdlData::LoadLineLib(ctx_);
    // Without wire tables the load stops here: loading_ is cleared and the window closed, so the
    // material table, recent files and picture libraries are skipped.
    if (ctx_.LastMessageCode == 2001) {
        KolvarModule::ShowMessage(*env_.box, 2001, ctx_.LastMessageCode);
        loading_ = false;
        close();
        return false;
    }
    // 15, 16. Grades; insulation data from the library.
    mdlData::InitMaterialTable(ctx_);
    // The insulation data are marked as the system library's, and the menu item for the user's
    // data is disabled.
    ctx_.IsoDataSys = true;
    ctx_.LastMessageCode = 0;
    action(QStringLiteral("mnuFDataSelUser"))->setEnabled(false);
    // 17. Recent files.
    mRegApp = QStringLiteral("QZKolvar");
    mRegSection = QStringLiteral("EV4");
    runHook(hooks_.LoadReFiles);
    // 18. Picture libraries.
    copyPictureLibraries();
    loading_ = false;
    return true;
}

// Copies "KLVBW" and "KLVC" to their ".dll" names, and "Kolvar4" to "Kolvar4.dll", in the
// program folder when only the bare name is there. A folder that cannot be written is passed
// over: the copies are a convenience, not a condition of start-up.
void FrmTech::copyPictureLibraries() {
    namespace fs = std::filesystem;
    // A folder that cannot be listed stops the loop through ec and leaves the name set empty, so
    // nothing is copied.
    const fs::path dir(ctx_.Dirs.ProgramDir);
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    // Copies only when the bare name is present and the ".dll" name is absent: a folder holding
    // "KLVC" alone gains "KLVC.dll", one holding both is left as is. Names compare exactly, case
    // included, and the error_code overload keeps a failed copy from throwing.
    auto copyIfBare = [&](const std::string& bare) {
        if (names.count(bare + ".dll") || !names.count(bare)) return;
        std::error_code copyError;
        fs::copy_file(dir / bare, dir / (bare + ".dll"), copyError);
    };
    copyIfBare("KLVBW");
    copyIfBare("KLVC");
    copyIfBare("Kolvar4");
}

// ---- grids and boxes ----

void FrmTech::InitGrids() {
    // Width lists in twips, one entry per column; each header grid shares the list of the data
    // grid below it, as MSFlexGrid6_0 and MSFlexGrid1 both take the five widths of w825x4.
    const QList<int> w825x4 = {825, 825, 825, 825, 1650};
    const QList<int> shield = {825, 825, 2300, 1000};
    const QList<int> sec = {825, 825, 825, 825, 825, 825};
    const QList<int> safety = {1350, 1000, 1350, 800};
    const QList<int> make8 = {825, 825, 825, 825, 825, 825, 825, 825};
    const QList<int> iso = {930, 1005, 480, 480};
    // Sets column widths from 0 up, so a grid with more columns keeps its other widths.
    auto widths = [&](const char* name, const QList<int>& w) {
        FlexGrid* g = grid(QString::fromUtf8(name));
        for (int c = 0; c < w.size(); ++c) g->setColWidth(c, w.at(c));
    };
    // Centres columns 0 through lastCol inclusive.
    auto centre = [&](const char* name, int lastCol) {
        FlexGrid* g = grid(QString::fromUtf8(name));
        for (int c = 0; c <= lastCol; ++c) g->setColAlignment(c, FlexGrid::AlignCenterCenter);
    };
    // Column captions of the header grids.
    const QStringList coil = {QStringLiteral("始端编号"), QStringLiteral("引线颜色"),
                              QStringLiteral("终端编号"), QStringLiteral("引线颜色")};
    // The four winding captions are reused, extended by one or two rating captions.
    setHeader(grid(QStringLiteral("MSFlexGrid6_0")), coil + QStringList{QStringLiteral("额定电压")}, {});
    setHeader(grid(QStringLiteral("MSFlexGrid6_2")),
              {QStringLiteral("引线编号"), QStringLiteral("引线颜色"), QStringLiteral("材  料"),
               QStringLiteral("线经或厚度")},
              {});
    setHeader(grid(QStringLiteral("MSFlexGrid5")),
              coil + QStringList{QStringLiteral("额定电压"), QStringLiteral("额定电流")}, {});
    setHeader(
        grid(QStringLiteral("MSFlexGrid6_1")),
        {QStringLiteral("项目"), QStringLiteral("要求"), QStringLiteral("项目"), QStringLiteral("要求")}, {});
    setHeader(grid(QStringLiteral("MSFlexGrid6_3")),
              coil + QStringList{QStringLiteral("匝数"), QStringLiteral("线径(mm)"),
                                 QStringLiteral("每层匝数"), QStringLiteral("层数")},
              {});
    setHeader(grid(QStringLiteral("MSFlexGrid6_4")),
              {QStringLiteral("层标识"), QStringLiteral("绝缘材料"), QStringLiteral("层数"),
               QStringLiteral("厚度")},
              {});
    setHeader(grid(QStringLiteral("MSFlexGrid6_5")),
              {QStringLiteral("绕组标识"), QStringLiteral("空载电压(V)"), QStringLiteral("额定电压(V)"),
               QStringLiteral("匝数"), QStringLiteral("线径(mm)"), QStringLiteral("直流电阻(Ω)"),
               QStringLiteral("电流密度"), QStringLiteral("调整率(%)"), QStringLiteral("每层匝数"),
               QStringLiteral("层数"), QStringLiteral("平均匝长(cm)"), QStringLiteral("漆包线重量")},
              {});
    setHeader(grid(QStringLiteral("MSFlexGrid6_6")),
              {QStringLiteral("参数项名"), QStringLiteral("给定值"), QStringLiteral("参数项名"),
               QStringLiteral("给定值"), QStringLiteral("仿真值"), QStringLiteral("参数项名"),
               QStringLiteral("仿真值"), QStringLiteral("参数项名"), QStringLiteral("仿真值"),
               QStringLiteral("参数项名"), QStringLiteral("仿真值")},
              {});
    centre("MSFlexGrid1", 2);
    centre("MSFlexGrid2", 2);
    centre("MSFlexGrid3", 3);
    centre("MSFlexGrid4", 3);

    // 1. Column widths; every header grid has the widths of the grid below it.
    widths("MSFlexGrid1", w825x4);
    widths("MSFlexGrid2", shield);
    widths("MSFlexGrid3", sec);
    widths("MSFlexGrid4", safety);
    widths("MSFlexGrid5", sec);
    widths("MSFlexGrid6_0", w825x4);
    widths("MSFlexGrid6_1", safety);
    widths("MSFlexGrid6_2", shield);
    widths("MSFlexGrid6_3", make8);
    widths("MSFlexGrid6_4", iso);
    widths("MSFlexGrid7", make8);
    widths("MSFlexGrid8", {825, 825, 2475, 825, 825, 825});
    widths("MSFlexGrid9", make8);
    widths("MSFlexGrid10", iso);
    widths("MSFlexGrid11", kEmulWindingWidths);
    widths("MSFlexGrid13", kEmulWindingWidths);

    // 2. Row captions of the safety grid.
    FlexGrid* safe = grid(QStringLiteral("MSFlexGrid4"));
    const QStringList items = {QStringLiteral("绝缘等级"), QStringLiteral("环境温度(℃)"),
                               QStringLiteral("初─次(V)/1min"), QStringLiteral("初─铁(V)/1min"),
                               QStringLiteral("封装方式")};
    for (int r = 0; r < 5; ++r) safe->setTextMatrix(r, 0, items.at(r));
    // 3. Insulation class and ambient temperature.
    safe->setTextMatrix(0, 1, QStringLiteral("A"));
    safe->setCellAlignment(0, 1, FlexGrid::AlignCenterCenter);
    const int ambient = ctx_.Design.Ambient;
    // Only these five ambient values are shown as they are; any other, such as 30, is shown as
    // "40".
    const bool known = ambient == 10 || ambient == 25 || ambient == 40 || ambient == 55 || ambient == 70;
    safe->setTextMatrix(1, 1, known ? QString::number(ambient) : QStringLiteral("40"));
    safe->setCellAlignment(1, 1, FlexGrid::AlignCenterCenter);
    // 4. Production shield grid grey without an electrostatic shield.
    if (ctx_.Design.StaticShield == 0) {
        FlexGrid* g = grid(QStringLiteral("MSFlexGrid8"));
        for (int r = 0; r <= 1; ++r)
            for (int c = 0; c <= 5; ++c) g->setCellBackColor(r, c, uikit::kGreyCell);
    }
    // 5. Columns of the simulation primary grid that do not apply.
    FlexGrid* g11 = grid(QStringLiteral("MSFlexGrid11"));
    // Columns 1 and 7 of rows 0 to 3 are greyed.
    for (int r = 0; r <= 3; ++r) {
        g11->setCellBackColor(r, 1, uikit::kGreyCell);
        g11->setCellBackColor(r, 7, uikit::kGreyCell);
    }
}

// A partially checked box changes nothing. Checked sets OtherLimits to -1 and enables the four
// limit boxes and their labels with the window colour; unchecked sets 0 and greys them.
void FrmTech::Check2E_Click() {
    const Qt::CheckState state = control<QCheckBox>(QStringLiteral("Check2E"))->checkState();
    if (state == Qt::PartiallyChecked) return;
    const bool on = state == Qt::Checked;
    const uint32_t color = on ? uikit::kSysWindowBackground : uikit::kGreyCell;
    ctx_.Design.OtherLimits = on ? -1 : 0;
    for (const char* name : {"txtLenE", "txtWidE", "txtHeiE", "txtWeitE"}) {
        InputBox* b = box(QString::fromUtf8(name));
        b->setEnabled(on);
        b->setBackColor(color);
    }
    for (const char* name : {"Label1_16", "Label1_24", "Label1_26", "Label1_17"})
        control<QLabel>(QString::fromUtf8(name))->setEnabled(on);
}

// With a shield, column 1 of row r takes back colour ShieldLeadColor(r) and text colour
// ShieldLeadColor(r + 2), so row 0 uses colours 0 and 2 and row 1 uses 1 and 3, while the other
// columns get the window colour. Without a shield every cell is greyed and column 1's text colour
// reset. The cursor ends on row 1, last column.
void FrmTech::repaintShieldGrid(FlexGrid* g, int lastCol, bool present) {
    g->setEnabled(present);
    for (int r = 0; r <= 1; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            if (present && c == 1) {
                g->setCellBackColor(r, c, static_cast<uint32_t>(ctx_.Design.ShieldLeadColor(r)));
                g->setCellForeColor(r, c, static_cast<uint32_t>(ctx_.Design.ShieldLeadColor(r + 2)));
            } else if (present) {
                g->setCellBackColor(r, c, uikit::kSysWindowBackground);
            } else {
                g->setCellBackColor(r, c, uikit::kGreyCell);
                if (c == 1) g->setCellForeColor(r, c, uikit::kSysButtonText);
            }
        }
    }
    g->setRow(1);
    g->setCol(lastCol);
}

// For Check1_1 a checked box sets StaticShield -1, an unchecked one 0 and a partial one keeps it;
// the settings are saved at once and both shield grids repainted (the technical one to column 3,
// the production one to column 5). Both indexes then run the input and drawing hooks.
void FrmTech::Check1_Click(int index) {
    if (index == 1) {
        const Qt::CheckState state = control<QCheckBox>(QStringLiteral("Check1_1"))->checkState();
        if (state == Qt::Unchecked) ctx_.Design.StaticShield = 0;
        if (state == Qt::Checked) ctx_.Design.StaticShield = -1;
        KolvarModule::SaveSettings(ctx_.Dirs.DataDir, ctx_.Settings, ctx_.Design);
        const bool present = ctx_.Design.StaticShield != 0;
        repaintShieldGrid(grid(QStringLiteral("MSFlexGrid2")), 3, present);
        repaintShieldGrid(grid(QStringLiteral("MSFlexGrid8")), 5, present);
    }
    runHook(hooks_.GetInputData);
    // Any code left by the input hook is cleared without being shown, so the drawing hook runs
    // regardless, unlike lblDrawFrash_Click.
    ctx_.LastMessageCode = 0;
    runHook(hooks_.DrawElecFig);
}

// Text that matches no family row is ignored. A match sets the family, the library file name and
// status panel 2.
void FrmTech::txtType_Change() {
    const std::string t = box(QStringLiteral("txtType"))->text().toStdString();
    const Family* f = nullptr;
    for (const Family& fam : kFamilies)
        if (t == fam.type) f = &fam;
    if (!f) return;
    ctx_.Design.CoreFamily = f->family;
    ctx_.Design.IronLib = std::string(f->ironLib) + ".mdb";
    setPanelText(2, QStringLiteral("设计") + QString::fromStdString(t));
    // The three loaders run in this order; the first to leave a positive LastMessageCode has its
    // message shown and the rest are skipped.
    for (void (*load)(AppContext&) :
         {&mdlData::LoadSizeDat, &mdlData::LoadSysIron, &mdlData::LoadBobbinLib}) {
        load(ctx_);
        if (ctx_.LastMessageCode > 0) {
            KolvarModule::ShowMessage(*env_.box, ctx_.LastMessageCode, ctx_.LastMessageCode);
            return;
        }
    }
}

// Text matching none of the three structures leaves DefBobbinStruc as it was, yet still copies it
// into the design.
void FrmTech::txtStrucE_Change() {
    const QString t = box(QStringLiteral("txtStrucE"))->text();
    if (t == QStringLiteral("工字型")) ctx_.Settings.DefBobbinStruc = 1;
    if (t == QStringLiteral("王字型")) ctx_.Settings.DefBobbinStruc = 2;
    if (t == QStringLiteral("抽屉式")) ctx_.Settings.DefBobbinStruc = 3;
    ctx_.Design.BobbinStruc = ctx_.Settings.DefBobbinStruc;
}

// Trimmed and clipped to width 2700; it becomes the customer name when CustomerByName is nonzero,
// otherwise the customer code.
void FrmTech::txtCtm_Change() {
    const std::string t =
        KolvarModule::ClipToWidth(Trim(box(QStringLiteral("txtCtm"))->text().toStdString()), 2700);
    if (ctx_.Design.CustomerByName != 0)
        ctx_.Design.CustomerName = t;
    else
        ctx_.Design.CustomerCode = t;
}

// The trimmed, clipped number is written back to the box. That write fires textChanged once more,
// finds the text already clipped, and setBoxText then does nothing, so the handler runs at most
// twice: typing "A1 " leaves "A1".
void FrmTech::txtNumber_Change() {
    InputBox* b = box(QStringLiteral("txtNumber"));
    const std::string t = KolvarModule::ClipToWidth(Trim(b->text().toStdString()), 1700);
    ctx_.Settings.CurOrderNo = t;
    setBoxText(b, QString::fromStdString(t));
}

void FrmTech::LoadIsoMt() {
    mdlData::LoadIsoMt(ctx_);
}

// Unlike Check1_Click, a positive code from the input hook is shown and the drawing is skipped.
void FrmTech::lblDrawFrash_Click() {
    runHook(hooks_.GetInputData);
    if (ctx_.LastMessageCode > 0) {
        KolvarModule::ShowMessage(*env_.box, ctx_.LastMessageCode, ctx_.LastMessageCode);
        return;
    }
    runHook(hooks_.DrawElecFig);
}

// ---- sheets ----

void FrmTech::HideTechSheet() {
    // The same nine controls ShowTechSheet places.
    for (const char* n : {"fraNormal", "fraData", "fraStrucE", "fraSafe", "fraTable", "Frame1_8", "Frame1_9",
                          "txtDsc", "Label1_25"})
        setLeft(control<QWidget>(QString::fromUtf8(n)), kHiddenLeft);
}

void FrmTech::ShowTechSheet() {
    control<QLabel>(QStringLiteral("lblName"))->setText(QStringLiteral("变压器技术数据"));
    // Left edges in twips; the three right-hand frames and the remark box share 10100.
    const std::pair<const char*, int> places[] = {
        {"fraNormal", 240}, {"fraData", 240},    {"fraStrucE", 5160}, {"fraSafe", 10100},  {"fraTable", 240},
        {"Frame1_8", 5935}, {"Frame1_9", 10100}, {"txtDsc", 10100},   {"Label1_25", 10155}};
    for (const auto& [n, left] : places) setLeft(control<QWidget>(QString::fromUtf8(n)), left);
    control<QLabel>(QStringLiteral("Label1_52"))->hide();
    control<QLabel>(QStringLiteral("Label1_35"))->hide();
}

void FrmTech::HideMakeSheet() {
    for (const char* n : {"Frame2", "Frame3", "Frame4", "Shape1_0", "Image1", "Image2", "Shape1_1", "txtMake",
                          "LabelShape", "cboFloat", "Label1_0", "Label1_54"})
        setLeft(control<QWidget>(QString::fromUtf8(n)), kHiddenLeft);
    // Each of the 34 numbered colour and description label pairs is moved away along with the
    // frames.
    for (int i = 1; i <= 34; ++i) {
        setLeft(control<QWidget>(QStringLiteral("lblDsc_%1").arg(i)), kHiddenLeft);
        setLeft(control<QWidget>(QStringLiteral("lblColor_%1").arg(i)), kHiddenLeft);
    }
}

// Places ten controls; LabelShape stays at kHiddenLeft, and cboFloat is not placed, so it keeps
// its hidden position.
void FrmTech::ShowMakeSheet() {
    control<QLabel>(QStringLiteral("lblName"))->setText(QStringLiteral("变压器生产数据"));
    const std::pair<const char*, int> places[] = {
        {"Frame2", 240},   {"Frame4", 240},   {"Frame3", 7560},    {"txtMake", 240},    {"Shape1_0", 11040},
        {"Image2", 11040}, {"Image1", 11820}, {"Label1_0", 11140}, {"Shape1_1", 14390}, {"Label1_54", 14480}};
    for (const auto& [n, left] : places) setLeft(control<QWidget>(QString::fromUtf8(n)), left);
    setLeft(control<QWidget>(QStringLiteral("LabelShape")), kHiddenLeft);
    control<QLabel>(QStringLiteral("Label1_52"))->hide();
    control<QLabel>(QStringLiteral("Label1_35"))->hide();
}

// The two simulation notes are hidden, as the other Show/Hide methods also do.
void FrmTech::HideEmulSheet() {
    setLeft(control<QWidget>(QStringLiteral("Frame5_0")), kHiddenLeft);
    setLeft(control<QWidget>(QStringLiteral("Frame5_1")), kHiddenLeft);
    control<QLabel>(QStringLiteral("Label1_52"))->hide();
    control<QLabel>(QStringLiteral("Label1_35"))->hide();
}

// Resizes the overall frame and the summary grid, sets the header widths, then writes the 40 item
// names (five columns of eight) into MSFlexGrid12 while it is hidden.
void FrmTech::ShowEmulSheet() {
    control<QLabel>(QStringLiteral("lblName"))->setText(QStringLiteral("变压器仿真数据"));
    auto* overall = control<QWidget>(QStringLiteral("Frame5_0"));
    setLeft(overall, 240);
    overall->resize(overall->width(), twipsToPixels(3045));
    FlexGrid* summary = grid(QStringLiteral("MSFlexGrid12"));
    summary->setRows(8);
    summary->resize(summary->width(), twipsToPixels(2265));
    auto* windings = control<QWidget>(QStringLiteral("Frame5_1"));
    windings->move(twipsToPixels(240), twipsToPixels(4500));
    FlexGrid* h5 = grid(QStringLiteral("MSFlexGrid6_5"));
    for (int c = 0; c < kEmulWindingWidths.size(); ++c) h5->setColWidth(c, kEmulWindingWidths.at(c));
    FlexGrid* h6 = grid(QStringLiteral("MSFlexGrid6_6"));
    for (int c = 0; c < kEmulSummaryWidths.size(); ++c) h6->setColWidth(c, kEmulSummaryWidths.at(c));

    summary->setVisible(false);
    for (int c = 0; c < kEmulSummaryWidths.size(); ++c) summary->setColWidth(c, kEmulSummaryWidths.at(c));
    const DesignRecord& d = ctx_.Design;
    // The fourth weight is the sum of the two copper weights, taken in double.
    const double weights[4] = {
        d.CoreWeight, d.PriCopperWeight, d.SecCopperWeight,
        static_cast<double>(d.PriCopperWeight) + static_cast<double>(d.SecCopperWeight)};
    for (int k = 0; k < 5; ++k) {
        const int col = kEmulNameCols[k];
        for (int r = 0; r < 8; ++r) {
            QString name = QString::fromUtf8(kEmulNames[k][r]);
            // Weights of 1 or more get "(Kg)", smaller ones "(g)": a core weight of 0.8 gives
            // "(g)", 1.2 gives "(Kg)".
            if (col == 9 && r < 4) name += weights[r] >= 1 ? QStringLiteral("(Kg)") : QStringLiteral("(g)");
            summary->setRow(r);
            summary->setCol(col);
            // Works on the cell chosen by setRow and setCol just above.
            summary->setCellAlignment(FlexGrid::AlignLeftCenter);
            // The last two items of column 7 get normal text only for bobbin structure 1, and grey
            // text otherwise.
            if (col == 7 && r >= 6)
                summary->setCellForeColor(d.BobbinStruc == 1 ? uikit::kSysButtonText : uikit::kSysGrayText);
            summary->setText(name);
        }
    }
    summary->setVisible(true);
    // Both notes are placed below the frames and shown.
    auto* note1 = control<QLabel>(QStringLiteral("Label1_52"));
    note1->move(twipsToPixels(480), twipsToPixels(9900));
    note1->setVisible(true);
    auto* note2 = control<QLabel>(QStringLiteral("Label1_35"));
    note2->move(twipsToPixels(1035), twipsToPixels(10200));
    note2->setVisible(true);
}

// Tested in the order technical, production, simulation; the first frame with a left edge at or
// right of 0 wins. This relies on kHiddenLeft being below zero.
Sheet FrmTech::shownSheet() const {
    if (leftOf(control<QWidget>(QStringLiteral("fraNormal"))) >= 0) return Sheet::Tech;
    if (leftOf(control<QWidget>(QStringLiteral("Frame2"))) >= 0) return Sheet::Make;
    if (leftOf(control<QWidget>(QStringLiteral("Frame5_0"))) >= 0) return Sheet::Emul;
    return Sheet::None;
}

// Each view command shows one sheet and hides the other two.
void FrmTech::mnuViewTech_Click() {
    ShowTechSheet();
    HideEmulSheet();
    HideMakeSheet();
}

void FrmTech::mnuViewMake_Click() {
    DesignRecord& d = ctx_.Design;
    // 1. The design's lead-out style goes back into the settings, when the design has one
    //    (an empty design has label mode 0, which is no mode; copying it would leave the
    //    next design without labels).
    if (d.MarkLabelMode >= 1 && d.MarkLabelMode <= 5) {
        ctx_.Settings.MarkLabelSel = d.MarkLabelMode;
        ctx_.Settings.MarkSizeSel = d.MarkSize;
    }
    // 2. The colour-dot font by size.
    static constexpr int kDotPoints[] = {8, 12, 16, 20, 24};
    // MarkSize picks a point size: size 3 gives 16 points, size 5 gives 24; a size outside 1 to 5
    // leaves the font.
    if (d.MarkSize >= 1 && d.MarkSize <= 5) {
        auto* shape = control<QLabel>(QStringLiteral("LabelShape"));
        QFont f = shape->font();
        f.setPixelSize(uikit::pointsToPixels(kDotPoints[d.MarkSize - 1]));
        shape->setFont(f);
    }
    // 3..7.
    ShowMakeSheet();
    HideTechSheet();
    HideEmulSheet();
    // The four production grids stay hidden while the refresh and label hooks run, then are shown
    // again.
    const char* grids[] = {"MSFlexGrid7", "MSFlexGrid8", "MSFlexGrid9", "MSFlexGrid10"};
    for (const char* g : grids) grid(QString::fromUtf8(g))->setVisible(false);
    runHook(hooks_.MakeDataFlash);
    runHook(hooks_.PlaceMarkLabels);
    // Hiding the sheet only moves these controls; here they are made visible as well.
    control<QWidget>(QStringLiteral("Image1"))->setVisible(true);
    for (int i = 1; i <= 34; ++i) {
        control<QWidget>(QStringLiteral("lblColor_%1").arg(i))->setVisible(true);
        control<QWidget>(QStringLiteral("lblDsc_%1").arg(i))->setVisible(true);
    }
    for (const char* g : grids) grid(QString::fromUtf8(g))->setVisible(true);
}

void FrmTech::mnuViewEmulPlus_Click() {
    ShowEmulSheet();
    HideTechSheet();
    HideMakeSheet();
    const char* grids[] = {"MSFlexGrid11", "MSFlexGrid12", "MSFlexGrid13"};
    for (const char* g : grids) grid(QString::fromUtf8(g))->setVisible(false);
    // The simulation grids are hidden while the refresh hook fills them.
    runHook(hooks_.EmulDataFlash);
    for (const char* g : grids) grid(QString::fromUtf8(g))->setVisible(true);
}

void FrmTech::mnuViewCost_Click() {
    // The cost report is a command of the order book; the shown sheet does not change.
    QAction* a = action(QStringLiteral("mnuViewCost"));
    // Nothing happens when the action is missing or disabled.
    if (a && a->isEnabled()) a->trigger();
}

void FrmTech::Frame1_Click(int) {
    // A click on any numbered frame moves the floating combo box away; the index is not used.
    setLeft(control<QWidget>(QStringLiteral("cboFloat")), kHiddenLeft);
}

// ---- toolbar ----

void FrmTech::setToggle(QAction* button, int picture, const QString& tooltip) {
    // The picture number kept in a property is the toggle's state, read back by toggleButton.
    // Pictures 16, 18 and 19 show as checked.
    button->setProperty("picture", picture);
    button->setIcon(toolIcon(picture));
    button->setToolTip(tooltip);
    button->setChecked(picture == 16 || picture == 19 || picture == 18);
}

// Settings map to pictures: SheetSel 1 gives 16, else 15; a nonzero PriCombSel gives 19, else 20;
// a nonzero LineDiaLock gives 18, else 17.
void FrmTech::RefreshToggleButtons() {
    const SettingsRecord& s = ctx_.Settings;
    if (s.SheetSel == 1)
        setToggle(toolButton(QStringLiteral("铁心")), 16, QStringLiteral("黑片"));
    else
        setToggle(toolButton(QStringLiteral("铁心")), 15, QStringLiteral("白片"));
    if (s.PriCombSel != 0)
        setToggle(toolButton(QStringLiteral("绕组")), 19, QStringLiteral("初级绕组为组合方式"));
    else
        setToggle(toolButton(QStringLiteral("绕组")), 20, QStringLiteral("初级绕组为独立方式"));
    if (s.LineDiaLock != 0)
        setToggle(toolButton(QStringLiteral("线径")), 18, QStringLiteral("线径锁定"));
    else
        setToggle(toolButton(QStringLiteral("线径")), 17, QStringLiteral("线径未锁定"));
}

// Flips the toggle from its stored picture: the core toggle at 15 goes to 16 with SheetSel and
// SheetKind 1, otherwise to 15 with 2. The winding toggle sets PriCombSel and PriCombined to -1 or
// 0, and the diameter lock sets only LineDiaLock. The settings are not saved here.
void FrmTech::toggleButton(const QString& key) {
    QAction* b = toolButton(key);
    const int picture = b->property("picture").toInt();
    SettingsRecord& s = ctx_.Settings;
    DesignRecord& d = ctx_.Design;
    if (key == QStringLiteral("铁心")) {
        if (picture == 15) {
            setToggle(b, 16, QStringLiteral("黑片"));
            s.SheetSel = 1;
            d.SheetKind = 1;
        } else {
            setToggle(b, 15, QStringLiteral("白片"));
            s.SheetSel = 2;
            d.SheetKind = 2;
        }
    } else if (key == QStringLiteral("绕组")) {
        if (picture == 20) {
            setToggle(b, 19, QStringLiteral("初级绕组为组合方式"));
            s.PriCombSel = -1;
            d.PriCombined = -1;
        } else {
            setToggle(b, 20, QStringLiteral("初级绕组为独立方式"));
            s.PriCombSel = 0;
            d.PriCombined = 0;
        }
    } else if (key == QStringLiteral("线径")) {
        if (picture == 17) {
            setToggle(b, 18, QStringLiteral("线径锁定"));
            s.LineDiaLock = -1;
        } else {
            setToggle(b, 17, QStringLiteral("线径未锁定"));
            s.LineDiaLock = 0;
        }
    }
}

// Toggle keys are handled first; any other key triggers its action, if enabled, on the first
// kDispatch match, and an unknown key does nothing.
void FrmTech::tbToolBar_ButtonClick(const QString& key) {
    if (key == QStringLiteral("铁心") || key == QStringLiteral("绕组") || key == QStringLiteral("线径")) {
        toggleButton(key);
        return;
    }
    for (const Dispatch& d : kDispatch) {
        if (key != QString::fromUtf8(d.key)) continue;
        QAction* a = action(QString::fromUtf8(d.action));
        if (a && a->isEnabled()) a->trigger();
        return;
    }
}

// ---- small commands and help ----

void FrmTech::mnuFileExit_Click() {
    // Goes through closeEvent, so the unsaved-design question still applies.
    close();
}

// The help window is created on the first call, parented to this window, and reused for every
// document after.
void FrmTech::ShowHelp(const std::string& docName) {
    const std::string path = KolvarModule::helpDocumentPath(ctx_.Dirs.ProgramDir, docName);
    if (!help_) {
        help_ = new uikit::HelpWindow(this);
        help_->setFont(uikit::defaultFormFont());
    }
    help_->showDocument(QString::fromStdString(path));
}

void FrmTech::mnuHelpContents_Click() {
    ShowHelp("KolvarHelp.chm");
}
void FrmTech::mnuDocumentIron_Click() {
    ShowHelp("IronSize.chm");
}
void FrmTech::mnuDocumentLineC_Click() {
    ShowHelp("LineSpComp.chm");
}
void FrmTech::mnuDocumentLine_Click() {
    ShowHelp("LineTension.chm");
}

// ---- remark boxes ----

void FrmTech::openRemark(RemarkBox* box, bool proposeName) {
    // The one shared dialog object keeps its fields between calls, so without a proposed name the
    // last file name chosen is offered again. Cancelling, a file that will not open or a failed
    // read leaves the box unchanged; otherwise the whole file is read as bytes and decoded from
    // GBK.
    CommonDialog& dlg = *dlgCD_;
    dlg.DialogTitle = "打开备注文件";
    dlg.InitDir = ctx_.Dirs.DataDir;
    if (proposeName) dlg.FileName = "Record1.Dsc";
    dlg.Filter = kRemarkFilter.toStdString();
    if (!dlg.ShowOpen()) return;
    std::ifstream in(dlg.FileName, std::ios::binary);
    if (!in) return;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return;
    box->setText(QString::fromStdString(fromGbk(bytes.str())));
}

void FrmTech::saveRemark(RemarkBox* box, bool proposeName) {
    CommonDialog& dlg = *dlgCD_;
    dlg.DialogTitle = "保存备注文件";
    dlg.InitDir = ctx_.Dirs.DataDir;
    if (proposeName) dlg.FileName = "Record1.Dsc";
    dlg.Filter = kRemarkFilter.toStdString();
    if (!dlg.ShowSave()) return;
    // Encoded to GBK before writing, the encoding openRemark decodes; an existing file is
    // truncated.
    const std::string bytes = toGbk(box->text().toStdString());
    std::ofstream out(dlg.FileName, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FrmTech::clearRemark(RemarkBox* box) {
    box->setText(kRemarkStart);
    // Everything after the opening bracket is selected, so that typing replaces it.
    box->select(1, kRemarkStart.size());
    box->setFocus();
}

void FrmTech::mnuDscOpen_Click() {
    openRemark(control<RemarkBox>(QStringLiteral("txtDsc")), true);
}
void FrmTech::mnuDscSave_Click() {
    saveRemark(control<RemarkBox>(QStringLiteral("txtDsc")), true);
}
void FrmTech::mnuDscClear_Click() {
    clearRemark(control<RemarkBox>(QStringLiteral("txtDsc")));
}
void FrmTech::mnuMakeDscOpen_Click() {
    openRemark(control<RemarkBox>(QStringLiteral("txtMake")), false);
}
void FrmTech::mnuMakeDscSave_Click() {
    saveRemark(control<RemarkBox>(QStringLiteral("txtMake")), false);
}
void FrmTech::mnuMakeDscClear_Click() {
    clearRemark(control<RemarkBox>(QStringLiteral("txtMake")));
}

// ---- closing ----

bool FrmTech::Form_QueryUnload() {
    // A design without unsaved changes never asks. Otherwise any answer but Yes, the box's
    // dismissal included, returns true and keeps the window open.
    if (!ctx_.DesignDirty) return false;
    MessageBoxRequest r;
    r.text = std::string(catalogText(1080));
    r.title = std::string(catalogText(kMsgTitleSaveNotice));
    r.icon = MessageIcon::Information;
    r.buttons = MessageButtons::YesNo;
    return env_.box->showMessageBox(r) != MessageAnswer::Yes;
}

void FrmTech::writeWindowPosition() {
    // Skipped without a registry or while minimised; the frame geometry is stored in twips under
    // four keys.
    if (!env_.registry || isMinimized()) return;
    const QRect g = frameGeometry();
    const std::pair<const char*, int> values[] = {
        {"MainLeft", g.x()}, {"MainTop", g.y()}, {"MainWidth", g.width()}, {"MainHeight", g.height()}};
    for (const auto& [key, px] : values)
        env_.registry->SaveSetting(QStringLiteral("Kolvar"), QStringLiteral("Settings"),
                                   QString::fromUtf8(key), QString::number(uikit::pixelsToTwips(px)));
}

// Closes the other visible top-level windows, walking topLevelWidgets backwards, then the help
// window, saves the position, and ends.
void FrmTech::Form_Unload() {
    // 1. The other windows, most recent first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (*it != this && (*it)->isVisible()) (*it)->close();
    if (help_) help_->close();
    // 2. The window position.
    writeWindowPosition();
    // 3. The end of the program.
    ended_ = true;
    hide();
    // Emitted last, after the other windows are closed and the position is stored.
    emit programEnded();
}

}  // namespace kolvar::app
