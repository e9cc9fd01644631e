#include "app/kolvar/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <filesystem>
#include <set>

#include "app/kolvar/DesignFileCommands.h"
#include "app/kolvar/DialogCommands.h"
#include "app/kolvar/OrderCommands.h"
#include "app/kolvar/ToolIcons.h"
#include "app/kolvar/WindowEngineHost.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Fault.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/Material.h"
#include "engdata/SettingsSave.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "engine/DesignCommands.h"
#include "engine/EngineState.h"
#include "entry/ui/FloatPickList.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WindingTables.h"
#include "sheets/ui/EmulSheet.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/RemarkCommands.h"
#include "sheets/ui/TechSheet.h"
#include "shell/FileDialogSeam.h"
#include "shell/Helpers.h"
#include "shell/MessageCatalog.h"
#include "uikit/Colors.h"
#include "uikit/Twips.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/HelpWindow.h"
#include "uikit/ui/QtColorDialog.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/Registry.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::app {

using uikit::FlexGrid;
using uikit::twipsToPixels;

namespace {

const QString kTitle = QStringLiteral("Kolvar(E) V4.0 Ostrel科技");

}  // namespace

MainWindow::MainWindow(AppContext& ctx, const MainWindowEnv& env, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), env_(env), dlgCD_(std::make_unique<CommonDialog>(*env.dialogs)) {
    setObjectName(QStringLiteral("frmTech"));
    setWindowTitle(kTitle);
    setFont(uikit::defaultFormFont());
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("frmTechClient"));
    canvas_->setFixedSize(kClientWidth, kClientHeight);
    canvas_->setAutoFillBackground(true);
    QPalette pal = canvas_->palette();
    pal.setColor(QPalette::Window, uikit::fromBgr(uikit::kSysButtonFace));
    canvas_->setPalette(pal);
    setCentralWidget(canvas_);

    buildMenus();
    buildPopups();
    buildStatusBar();
    buildPages();
    buildToolbar();
    for (QLabel** label : {&company_, &title_}) {
        *label = new QLabel(canvas_);
        QPalette lp = (*label)->palette();
        lp.setColor(QPalette::WindowText, uikit::fromBgr(uikit::kTitleBlue));
        (*label)->setPalette(lp);
        (*label)->setFont(uikit::headingFont());
        (*label)->setAttribute(Qt::WA_TranslucentBackground);
        (*label)->move(0, twipsToPixels(840) - kTopTrim);
    }
    company_->setObjectName(QStringLiteral("lblFloat"));
    title_->setObjectName(QStringLiteral("lblName"));
    title_->setText(QStringLiteral("变压器技术数据"));
    // The toolbar and the heading stand over the pages.
    toolbar_->raise();
    company_->raise();
    title_->raise();

    host_ = std::make_unique<WindowEngineHost>(*this);
    inputs_ =
        std::make_unique<WindowInputs>(*requirements_, *windings_, *makeSheet_, *techSheet_, ctx_, *env_.box);
    files_ = std::make_unique<DesignFileCommands>(*this);
    files_->clearPickList = [this] { pickList_->clearList(); };
    engineState_ = std::make_unique<EngineState>();
    engine_ = std::make_unique<DesignEngine>(ctx_, *engineState_, *host_);
    designCommands_ = std::make_unique<DesignCommands>(*engine_);
    bindCommands();
    bindDesignCommands();
    bindOrderCommands(*this);
    connectParts();
    dialogs_ = new DialogCommands(*this, env_);
    dialogs_->getCurOrder = [this] { files_->GetCurOrder(); };
    dialogs_->checkListMenu = [this] { windings_->CheckListMenu(); };
    dialogs_->isoDataFlash = [this] { makeSheet_->IsoDataFlash(); };
    // The sheet keys work wherever the focus is: a text box must not take them as its own
    // editing keys (a line edit reads Ctrl+E as "end of line").
    qApp->installEventFilter(this);
    setFixedSize(sizeHint());
}

MainWindow::~MainWindow() = default;

// The three pages share the client area; the one of the sheet in place is shown. They start a
// little above the client area, under the toolbar, which is more compact than the old one.
void MainWindow::buildPages() {
    auto makePage = [this](const QString& name) {
        auto* p = new QWidget(canvas_);
        p->setObjectName(name);
        p->setGeometry(0, -kTopTrim, kClientWidth, kClientHeight + kTopTrim);
        p->hide();
        return p;
    };
    techPage_ = makePage(QStringLiteral("pageTech"));
    makePage_ = makePage(QStringLiteral("pageMake"));
    emulPage_ = makePage(QStringLiteral("pageEmul"));
    requirements_ = new entry::RequirementPanel(ctx_, *env_.box, techPage_);
    windings_ = new entry::WindingTables(ctx_, *env_.box, techPage_);
    techSheet_ = new sheets::TechSheet(ctx_, techPage_);
    makeSheet_ = new sheets::MakeSheet(ctx_, sheetsState_, makePage_);
    emulSheet_ = new sheets::EmulSheet(ctx_, emulPage_);
    // The floating pick list of the requirement boxes and grids, parked until a box takes it.
    pickList_ = new entry::FloatPickList(ctx_, *env_.box, canvas_);
    requirements_->setPickList(pickList_);
    windings_->setPickList(pickList_);
    pickList_->addBox(entry::InputBox::Team, makeSheet_->teamBox());
    pickList_->addBox(entry::InputBox::WindMethod, makeSheet_->windMethodBox());
    colorDialog_ = std::make_unique<uikit::QtColorDialog>(this);
    windings_->setColorDialog(colorDialog_.get());
}

void MainWindow::connectParts() {
    // A click on the window's background, a frame, a caption label, the schematic, the lead-out
    // pictures or a production grid parks the pick list and does nothing else to it.
    for (QWidget* page : {techPage_, makePage_, emulPage_}) pickList_->addParkingControl(page);
    for (const char* name : {"fraNormal", "fraData", "fraStrucE", "fraSafe", "fraTable", "Frame2", "Frame3",
                             "Frame4", "lblName", "lblFloat", "Picture1", "Image1", "Image2", "MSFlexGrid7",
                             "MSFlexGrid8", "MSFlexGrid9", "MSFlexGrid10"})
        if (QWidget* c = control<QWidget>(QString::fromUtf8(name))) pickList_->addParkingControl(c);
    for (QLabel* label : findChildren<QLabel*>())
        if (label->objectName().startsWith(QStringLiteral("Label1_"))) pickList_->addParkingControl(label);
    makeSheet_->bindWindow(
        *dlgCD_, [this] { saveSettings(ctx_, *env_.box); }, popup(QStringLiteral("mnuMarkF")));
    connect(requirements_, &entry::RequirementPanel::statusText, this, &MainWindow::setPanelText);
    connect(requirements_, &entry::RequirementPanel::staticShieldChanged, this, [this](bool present) {
        windings_->showStaticShield(present);
        makeSheet_->showStaticShield(present);
    });
    connect(requirements_, &entry::RequirementPanel::schematicInputsChanged, this, [this] {
        host_->getInputData(ctx_);
        ctx_.LastMessageCode = 0;
        host_->drawElecFig(ctx_);
    });
    connect(techSheet_, &sheets::TechSheet::schematicRequested, this,
            [this] { runTrapped([this] { redrawSchematic(); }); });
    auto onFrame = [this](int index) { runTrapped([&] { Frame1_Click(index); }); };
    connect(requirements_, &entry::RequirementPanel::frameClicked, this, onFrame);
    connect(techSheet_, &sheets::TechSheet::frameClicked, this, onFrame);
    connect(makeSheet_, &sheets::MakeSheet::frameClicked, this, onFrame);
    connect(techSheet_, &sheets::TechSheet::remarkMenuRequested, this,
            [this](const QPoint& pos) { popup(QStringLiteral("mnuDsc"))->popup(pos); });
    connect(makeSheet_, &sheets::MakeSheet::remarkMenuRequested, this,
            [this](const QPoint& pos) { popup(QStringLiteral("mnuMakeDsc"))->popup(pos); });
    // Structure sketch: its caption chooses a sketch, a right-button press opens the source popup
    // with the current source ticked, and the popup's items are the sheet's commands.
    techSheet_->setSourceMenu(popup(QStringLiteral("mnuSelectStruc")));
    connect(techSheet_, &sheets::TechSheet::sketchChooseRequested, this,
            [this] { runTrapped([this] { techSheet_->lblLine_Click(*dlgCD_); }); });
    connect(techSheet_, &sheets::TechSheet::sketchMenuRequested, this,
            [this](const QPoint& pos) { runTrapped([&] { dialogs_->Picture2_MouseDown(2, pos); }); });
    bindCommand(QStringLiteral("mnuSelectStrucDlg"),
                [this] { techSheet_->mnuSelectStrucDlg_Click(*env_.box); });
    bindCommand(QStringLiteral("mnuSelectStrucList"),
                [this] { techSheet_->mnuSelectStrucList_Click(*env_.box); });
    bindCommand(QStringLiteral("mnuSelectStrucListBW"),
                [this] { techSheet_->mnuSelectStrucListBW_Click(*env_.box); });
    bindCommand(QStringLiteral("mnuSelectStrucClear"), [this] { techSheet_->mnuSelectStrucClear_Click(); });
}

// ---- access ----

FlexGrid* MainWindow::grid(const QString& name) const {
    return control<FlexGrid>(name);
}
uikit::InputBox* MainWindow::box(const QString& name) const {
    return control<uikit::InputBox>(name);
}
QAction* MainWindow::action(const QString& name) const {
    return findChild<QAction*>(name);
}
QMenu* MainWindow::popup(const QString& name) const {
    return findChild<QMenu*>(name);
}

QAction* MainWindow::toolButton(const QString& key) const {
    for (QAction* a : toolbar_->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

QString MainWindow::panelText(int panel) const {
    return panel >= 1 && panel <= panels_.size() ? panels_.at(panel - 1)->text() : QString();
}

void MainWindow::setPanelText(int panel, const QString& text) {
    if (panel >= 1 && panel <= panels_.size()) panels_.at(panel - 1)->setText(text);
}

QWidget* MainWindow::page(Sheet sheet) const {
    switch (sheet) {
        case Sheet::Tech:
            return techPage_;
        case Sheet::Make:
            return makePage_;
        case Sheet::Emul:
            return emulPage_;
        case Sheet::None:
            break;
    }
    return nullptr;
}

// ---- events ----

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) && isWindowShortcut(key->keyCombination())) {
            // Left unaccepted, the key goes to the window's shortcut.
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    bool cancel = false;
    runTrapped([&] { cancel = Form_QueryUnload(); });
    if (cancel) {
        event->ignore();
        return;
    }
    runTrapped([&] { Form_Unload(); });
    event->accept();
}

// ---- load ----

void MainWindow::placeHeading() {
    const std::string name = Trim(ctx_.Settings.CompanyName);
    if (!name.empty()) {
        const QString text = QString::fromStdString(name);
        // 18 characters at most (a character outside the basic plane counts as one).
        const std::u32string cps = toCodePoints(name);
        company_->setText(cps.size() <= 18 ? text
                                           : QString::fromStdString(fromCodePoints(cps.substr(0, 18))));
    }
    company_->adjustSize();
    title_->adjustSize();
    if (company_->text().isEmpty()) company_->resize(0, title_->height());
    const int formWidth = twipsToPixels(kFormWidth);
    const int left = static_cast<int>((formWidth - company_->width() - title_->width()) * 0.5);
    company_->move(left, company_->y());
    title_->move(company_->x() + company_->width(), title_->y());
}

bool MainWindow::Form_Load() {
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
    requirements_->Check2E_Click();
    // 7. Electrostatic shield.
    if (ctx_.Design.StaticShield == 0) windings_->showStaticShield(false);
    requirements_->showShieldFromDesign();
    // 8, 9. Core family and the status bar.
    requirements_->setTypeFromFamily();
    // 10, 11. Requirement boxes and safety grid from the last-used texts.
    requirements_->fillFromSettings();
    // The toggle buttons show the settings they stand for.
    RefreshToggleButtons();
    // 12. Technical sheet; the window appears.
    ShowTechSheet();
    HideMakeSheet();
    show();
    HideEmulSheet();
    // 13. Insulation layers. A missing library and a configuration the library lacks are both
    // reported; start-up goes on.
    LoadIsoMt();
    if (ctx_.LastMessageCode > 0)
        KolvarModule::ShowMessage(*env_.box, ctx_.LastMessageCode, ctx_.LastMessageCode);
    ctx_.LastMessageCode = 0;
    // 14. Wire tables: without the library the program cannot design; a table it lacks is
    // reported and start-up goes on.
    mdlData::LoadLineLib(ctx_);
    if (ctx_.LastMessageCode == 2001) {
        KolvarModule::ShowMessage(*env_.box, 2001, ctx_.LastMessageCode);
        close();
        return false;
    }
    if (ctx_.LastMessageCode > 0)
        KolvarModule::ShowMessage(*env_.box, ctx_.LastMessageCode, ctx_.LastMessageCode);
    // 15, 16. Grades; insulation data from the library.
    mdlData::InitMaterialTable(ctx_);
    ctx_.IsoDataSys = true;
    ctx_.LastMessageCode = 0;
    action(QStringLiteral("mnuFDataSelUser"))->setEnabled(false);
    // 17. Recent files.
    mRegApp = QStringLiteral("QZKolvar");
    mRegSection = QStringLiteral("EV4");
    LoadReFiles();
    // 18. Picture libraries.
    copyPictureLibraries();
    return true;
}

void MainWindow::LoadReFiles() {
    files_->LoadReFiles();
}

// The file and design commands of the menus, keys and toolbar.
void MainWindow::bindDesignCommands() {
    DesignFileCommands* f = files_.get();
    bindCommand(QStringLiteral("mnuFileNew"), [f] { f->mnuFileNew_Click(); });
    bindCommand(QStringLiteral("mnuFileOpen"), [f] { f->mnuFileOpen_Click(); });
    bindCommand(QStringLiteral("mnuFileSave"), [f] { f->mnuFileSave_Click(); });
    bindCommand(QStringLiteral("mnuFileSaveAs"), [f] { f->mnuFileSaveAs_Click(); });
    DesignCommands* c = designCommands_.get();
    bindCommand(QStringLiteral("mnuTaskAuto"), [c] { c->mnuTaskAuto_Click(); });
    bindCommand(QStringLiteral("mnuTaskAlt"), [c] { c->mnuTaskAlt_Click(); });
    bindCommand(QStringLiteral("mnuTaskAutoE"), [c] { c->mnuTaskAutoE_Click(); });
    bindCommand(QStringLiteral("mnuTaskAltE"), [c] { c->mnuTaskAltE_Click(); });
}

void MainWindow::lblDrawFrash_Click() {
    redrawSchematic();
}

// Copies "KLVBW" and "KLVC" to their ".dll" names, and "Kolvar4" to "Kolvar4.dll", in the
// program folder when only the bare name is there. A folder that cannot be written is passed
// over: the copies are a convenience, not a condition of start-up.
void MainWindow::copyPictureLibraries() {
    namespace fs = std::filesystem;
    const fs::path dir(ctx_.Dirs.ProgramDir);
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    auto copyIfBare = [&](const std::string& bare) {
        if (names.count(bare + ".dll") || !names.count(bare)) return;
        std::error_code copyError;
        fs::copy_file(dir / bare, dir / (bare + ".dll"), copyError);
    };
    copyIfBare("KLVBW");
    copyIfBare("KLVC");
    copyIfBare("Kolvar4");
}

void MainWindow::InitGrids() {
    windings_->InitGrids();
    requirements_->InitGrids();
    makeSheet_->InitGrids();
    emulSheet_->InitGrids();
}

void MainWindow::LoadIsoMt() {
    mdlData::LoadIsoMt(ctx_);
}

void MainWindow::redrawSchematic() {
    host_->getInputData(ctx_);
    if (ctx_.LastMessageCode > 0) {
        KolvarModule::ShowMessage(*env_.box, ctx_.LastMessageCode, ctx_.LastMessageCode);
        return;
    }
    host_->drawElecFig(ctx_);
}

// ---- sheets ----

void MainWindow::showSheet(Sheet sheet) {
    for (Sheet s : {Sheet::Tech, Sheet::Make, Sheet::Emul}) page(s)->setVisible(s == sheet);
    sheet_ = sheet;
}

void MainWindow::HideTechSheet() {
    techPage_->hide();
    if (sheet_ == Sheet::Tech) sheet_ = Sheet::None;
}

void MainWindow::ShowTechSheet() {
    title_->setText(QStringLiteral("变压器技术数据"));
    showSheet(Sheet::Tech);
}

void MainWindow::HideMakeSheet() {
    makePage_->hide();
    pickList_->HideFloat();
    if (sheet_ == Sheet::Make) sheet_ = Sheet::None;
}

void MainWindow::ShowMakeSheet() {
    title_->setText(QStringLiteral("变压器生产数据"));
    showSheet(Sheet::Make);
}

void MainWindow::HideEmulSheet() {
    emulPage_->hide();
    if (sheet_ == Sheet::Emul) sheet_ = Sheet::None;
}

void MainWindow::ShowEmulSheet() {
    title_->setText(QStringLiteral("变压器仿真数据"));
    showSheet(Sheet::Emul);
}

void MainWindow::mnuViewTech_Click() {
    ShowTechSheet();
    HideEmulSheet();
    HideMakeSheet();
}

void MainWindow::mnuViewMake_Click() {
    ShowMakeSheet();
    // What the fill leaves (2002, 2015, 1330) is shown once, here, and not by a later command.
    ctx_.LastMessageCode = 0;
    makeSheet_->prepareShow();
    if (ctx_.LastMessageCode > 0)
        KolvarModule::ShowMessage(*env_.box, ctx_.LastMessageCode, ctx_.LastMessageCode);
}

void MainWindow::mnuViewEmulPlus_Click() {
    ShowEmulSheet();
    emulSheet_->prepareShow();
}

void MainWindow::Frame1_Click(int) {
    pickList_->HideFloat();
}

// ---- toolbar toggles ----

void MainWindow::setToggle(QAction* button, int picture, const QString& tooltip) {
    button->setProperty("picture", picture);
    button->setIcon(toolIcon(picture));
    button->setToolTip(tooltip);
    button->setChecked(picture == 16 || picture == 19 || picture == 18);
}

void MainWindow::RefreshToggleButtons() {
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

void MainWindow::toggleButton(const QString& key) {
    QAction* b = toolButton(key);
    const int picture = b->property("picture").toInt();
    SettingsRecord& s = ctx_.Settings;
    DesignRecord& d = ctx_.Design;
    if (key == QStringLiteral("铁心")) {
        const bool black = picture == 15;
        setToggle(b, black ? 16 : 15, black ? QStringLiteral("黑片") : QStringLiteral("白片"));
        s.SheetSel = d.SheetKind = black ? 1 : 2;
    } else if (key == QStringLiteral("绕组")) {
        const bool combined = picture == 20;
        setToggle(b, combined ? 19 : 20,
                  combined ? QStringLiteral("初级绕组为组合方式") : QStringLiteral("初级绕组为独立方式"));
        s.PriCombSel = d.PriCombined = combined ? -1 : 0;
    } else if (key == QStringLiteral("线径")) {
        const bool locked = picture == 17;
        setToggle(b, locked ? 18 : 17, locked ? QStringLiteral("线径锁定") : QStringLiteral("线径未锁定"));
        s.LineDiaLock = locked ? -1 : 0;
    }
}

// ---- small commands and help ----

void MainWindow::mnuFileExit_Click() {
    close();
}

void MainWindow::ShowHelp(const std::string& docName) {
    const std::string path = KolvarModule::helpDocumentPath(ctx_.Dirs.ProgramDir, docName);
    if (!help_) {
        help_ = new uikit::HelpWindow(this);
        help_->setFont(uikit::defaultFormFont());
    }
    help_->showDocument(QString::fromStdString(path));
}

void MainWindow::mnuHelpContents_Click() {
    ShowHelp("KolvarHelp.chm");
}
void MainWindow::mnuDocumentIron_Click() {
    ShowHelp("IronSize.chm");
}
void MainWindow::mnuDocumentLineC_Click() {
    ShowHelp("LineSpComp.chm");
}
void MainWindow::mnuDocumentLine_Click() {
    ShowHelp("LineTension.chm");
}

// ---- remark boxes ----

void MainWindow::mnuDscOpen_Click() {
    sheets::openRemark(*dlgCD_, *techSheet_->remark(), ctx_.Dirs.DataDir, true);
}
void MainWindow::mnuDscSave_Click() {
    sheets::saveRemark(*dlgCD_, *techSheet_->remark(), ctx_.Dirs.DataDir, true);
}
void MainWindow::mnuDscClear_Click() {
    sheets::clearRemark(*techSheet_->remark());
}
void MainWindow::mnuMakeDscOpen_Click() {
    sheets::openRemark(*dlgCD_, *makeSheet_->remark(), ctx_.Dirs.DataDir, false);
}
void MainWindow::mnuMakeDscSave_Click() {
    sheets::saveRemark(*dlgCD_, *makeSheet_->remark(), ctx_.Dirs.DataDir, false);
}
void MainWindow::mnuMakeDscClear_Click() {
    sheets::clearRemark(*makeSheet_->remark());
}

// ---- closing ----

bool MainWindow::Form_QueryUnload() {
    if (!ctx_.DesignDirty) return false;
    MessageBoxRequest r;
    r.text = std::string(catalogText(1080));
    r.title = std::string(catalogText(kMsgTitleSaveNotice));
    r.icon = MessageIcon::Information;
    r.buttons = MessageButtons::YesNo;
    return env_.box->showMessageBox(r) != MessageAnswer::Yes;
}

void MainWindow::writeWindowPosition() {
    if (!env_.registry || isMinimized()) return;
    const QRect g = frameGeometry();
    const std::pair<const char*, int> values[] = {
        {"MainLeft", g.x()}, {"MainTop", g.y()}, {"MainWidth", g.width()}, {"MainHeight", g.height()}};
    for (const auto& [key, px] : values)
        env_.registry->SaveSetting(QStringLiteral("Kolvar"), QStringLiteral("Settings"),
                                   QString::fromUtf8(key), QString::number(uikit::pixelsToTwips(px)));
}

void MainWindow::Form_Unload() {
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
    emit programEnded();
}

}  // namespace kolvar::app
