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
#include <vector>

#include "app/kolvar/CommandTable.h"
#include "app/kolvar/DesignFileCommands.h"
#include "app/kolvar/DialogCommands.h"
#include "app/kolvar/OrderCommands.h"
#include "app/kolvar/ToolIcons.h"
#include "app/kolvar/WindowEngineHost.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engdata/Material.h"
#include "engdata/SettingsSave.h"
#include "engdata/Thermal.h"
#include "engdata/Wires.h"
#include "engine/DesignCommands.h"
#include "engine/EngineState.h"
#include "entry/InputRules.h"
#include "entry/ui/FloatPickList.h"
#include "entry/ui/RequirementPanel.h"
#include "entry/ui/WindingTables.h"
#include "options/ui/DesignOptionsMenu.h"
#include "sheets/ui/EmulSheet.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/TechSheet.h"
#include "sheets/ui/WireDiameterEditor.h"
#include "shell/CommandGuard.h"
#include "shell/FileDialogSeam.h"
#include "shell/Helpers.h"
#include "shell/MessageCatalog.h"
#include "shell/MessageIds.h"
#include "uikit/Colors.h"
#include "uikit/Twips.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/HelpWindow.h"
#include "uikit/ui/QtColorDialog.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/Registry.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::app {

using uikit::connectGuarded;
using uikit::twipsToPixels;

namespace {

const QString kTitle = QStringLiteral("Kolvar(E) V4.0 Ostrel科技");

}  // namespace

MainWindow::MainWindow(AppContext& ctx, const MainWindowEnv& env, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), env_(env), dlgCD_(std::make_unique<CommonDialog>(*env.dialogs)) {
    setObjectName(QStringLiteral("frmTech"));
    setWindowTitle(kTitle);
    setFont(uikit::defaultFormFont());
    commands_ = new CommandTable(*this, *env_.box);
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

    // The helpers, each over the parts and seams it works on.
    MessageBoxSeam& box = *env_.box;
    inputs_ = new WindowInputs(*requirements_, *windings_, *makeSheet_, *techSheet_, ctx_, box, this);
    files_ = new DesignFileCommands(ctx_, box, *dlgCD_, *inputs_, *this, env_.registry, recentMenu_, this);
    dialogs_ = new DialogCommands(ctx_, env_, dialogRunner_, *dlgCD_, *files_, *inputs_, *requirements_,
                                  *makeSheet_, *this);
    designMenu_ = new options::DesignOptionsMenu(ctx_, box, *techSheet_->schematic(), this);
    host_ = new WindowEngineHost(
        box, {*inputs_, *requirements_, *techSheet_, *makeSheet_, *emulSheet_, sheetsState_, *dialogs_},
        this);
    orderHost_ = std::make_unique<OrderWindowHost>(ctx_, box, *requirements_, *makeSheet_, *this);
    engineState_ = std::make_unique<EngineState>();
    engine_ = std::make_unique<DesignEngine>(ctx_, *engineState_, *host_);
    designCommands_ = std::make_unique<DesignCommands>(*engine_);
    bindCommands();
    followCommands();
    connectParts();
    // The sheet keys work wherever the focus is: a text box must not take them as its own
    // editing keys (a line edit reads Ctrl+E as "end of line").
    qApp->installEventFilter(this);
    setFixedSize(sizeHint());
}

MainWindow::~MainWindow() {
    // The parts go with the window's children, after this: an edit they end as the focus leaves
    // them then is none of the user's, and no handler of this window may run for it.
    if (inputs_) disconnect(inputs_, nullptr, this, nullptr);
    if (pickList_) disconnect(pickList_, nullptr, this, nullptr);
}

int MainWindow::EnvDialogs::run(QDialog& dialog) {
    return env_.runDialog ? env_.runDialog(dialog) : dialog.exec();
}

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
    MessageBoxSeam& box = *env_.box;
    // The floating pick list of the requirement boxes and grids, parked until a box takes it.
    pickList_ = new entry::FloatPickList(ctx_, box, canvas_);
    if (!env_.colorDialog) {
        colorDialog_ = std::make_unique<uikit::QtColorDialog>(this);
        env_.colorDialog = colorDialog_.get();
    }
    requirements_ = new entry::RequirementPanel(ctx_, box, *pickList_, techPage_);
    windings_ = new entry::WindingTables(ctx_, box, *pickList_, *env_.colorDialog, techPage_);
    techSheet_ = new sheets::TechSheet(ctx_, dialogRunner_, techPage_);
    makeSheet_ = new sheets::MakeSheet(ctx_, sheetsState_, *dlgCD_, box, makePage_);
    emulSheet_ = new sheets::EmulSheet(ctx_, box, emulPage_);
    pickList_->addBox(entry::InputBox::Team, makeSheet_->teamBox());
    pickList_->addBox(entry::InputBox::WindMethod, makeSheet_->windMethodBox());
}

void MainWindow::connectParts() {
    // A click on the window's background, a frame, a caption label, the schematic, the lead-out
    // pictures or a production grid parks the pick list and does nothing else to it.
    for (QWidget* page : {techPage_, makePage_, emulPage_}) pickList_->addParkingControl(page);
    pickList_->addParkingControl(company_);
    pickList_->addParkingControl(title_);
    for (const QList<QWidget*>& controls :
         {requirements_->parkingControls(), windings_->parkingControls(), techSheet_->parkingControls(),
          makeSheet_->parkingControls(), emulSheet_->parkingControls()})
        for (QWidget* c : controls) pickList_->addParkingControl(c);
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
    MessageBoxSeam& box = *env_.box;
    connectGuarded(box, techSheet_, &sheets::TechSheet::schematicRequested, this,
                   [this] { return redrawSchematic(); });
    auto onFrame = [this](int index) { Frame1_Click(index); };
    connectGuarded(box, requirements_, &entry::RequirementPanel::frameClicked, this, onFrame);
    connectGuarded(box, techSheet_, &sheets::TechSheet::frameClicked, this, onFrame);
    connectGuarded(box, makeSheet_, &sheets::MakeSheet::frameClicked, this, onFrame);
    connect(techSheet_, &sheets::TechSheet::remarkMenuRequested, this,
            [this](const QPoint& pos) { remarkMenu_->popup(pos); });
    connect(makeSheet_, &sheets::MakeSheet::remarkMenuRequested, this,
            [this](const QPoint& pos) { makeRemarkMenu_->popup(pos); });
    // Structure sketch: its caption chooses a sketch; a press ticks the winding popup's modes
    // and the sketch's source, and a right-button press opens the source popup.
    QMenu* sources = techSheet_->sourceMenu();
    connectGuarded(box, techSheet_, &sheets::TechSheet::sketchChooseRequested, this,
                   [this] { return techSheet_->lblLine_Click(*dlgCD_, *env_.box); });
    connectGuarded(box, techSheet_, &sheets::TechSheet::sketchMenuRequested, this,
                   [this, sources](const QPoint& pos) {
                       windings_->CheckListMenu();
                       techSheet_->tickSourceMenu();
                       sources->popup(pos);
                   });
    // A gather or watch that dropped the design's results, or put back those it had dropped: the
    // schematic shows the windings as they now stand (none when they make no schematic), and the
    // sheet shown shows the results as they now stand (the other sheets are filled when they are
    // shown).
    connect(inputs_, &WindowInputs::designResultsDropped, this, [this] { showResultsAsTheyStand(); });
    connect(inputs_, &WindowInputs::designResultsPutBack, this, [this] { showResultsAsTheyStand(); });
    // The user's edit of a box or cell ends, typed into it or through the pick list: where the
    // gather keeps the field in place of what was typed, the input shows the kept figure.
    const auto showKept = [this](const entry::InputPlace& edited) {
        if (!ended_) entry::showKeptFigure(ctx_, *inputs_, edited);
    };
    connectGuarded(box, inputs_, &WindowInputs::editEnded, this, showKept);
    connectGuarded(box, pickList_, &entry::FloatPickList::editEnded, this, showKept);
    // The editing of a wire diameter ends: what it leaves in the design (a refused diameter put
    // back) is watched at once.
    connectGuarded(box, &emulSheet_->wireEditor(), &sheets::WireDiameterEditor::editingEnded, this,
                   [this] { userActionDone(); });
    // A finished design shows the simulation sheet.
    connect(host_, &WindowEngineHost::simulationSheetRequested, this, [this] { mnuViewEmulPlus_Click(); });
}

// ---- the window's own frame ----

QAction* MainWindow::toolButton(const QString& key) const {
    for (QAction* a : toolbar_->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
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

bool MainWindow::runCommand(const QString& actionName) {
    return commands_->run(actionName);
}

// ---- events ----

void MainWindow::watchInputs() {
    const DesignWatch watch(ctx_);
    entry::DropResultsOfChangedInputs(ctx_, *inputs_);
    watch.mark(ctx_);
}

void MainWindow::userActionDone() {
    if (ended_ || commands_->busy() || emulSheet_->wireEditor().editing()) return;
    watchInputs();
}

void MainWindow::watchAfterEvent(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::InputMethod:
            break;
        default:
            return;
    }
    if (watchPending_ || ended_) return;
    watchPending_ = true;
    // Queued: it runs when the event, and whatever its handling wrote, is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            watchPending_ = false;
            runCommandGuarded(*env_.box, [this] { userActionDone(); });
        },
        Qt::QueuedConnection);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    watchAfterEvent(*event);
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
    runCommandGuarded(*env_.box, [&] { cancel = Form_QueryUnload(); });
    if (cancel) {
        event->ignore();
        return;
    }
    runCommandGuarded(*env_.box, [&] { Form_Unload(); });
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
    for (QMenu* m : {fileMenu_, viewMenu_, manageMenu_}) m->menuAction()->setEnabled(true);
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
    // The customer box names the customer as the settings say (by name or by code), from the
    // first key on: what the user types goes into that field of the design. The text it starts
    // with is the design's customer too, so that a file name made from the customer and the
    // file's own customer are the one the box shows.
    ctx_.Design.CustomerByName = ctx_.Settings.CustDisp;
    requirements_->txtCtm_Change();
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
    mdlData::LoadIsoMt(ctx_);
    tell(*env_.box, takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail));
    // 14. Wire tables: without the library, or with one that is there but cannot be read, the
    // program cannot design and ends; a table the library lacks or holds damaged is told and
    // start-up goes on, the design commands refusing until a wire library loads whole.
    mdlData::LoadLineLib(ctx_);
    const Problem wires = takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
    tell(*env_.box, wires);
    if (wires.message == msg::LineLibMissing || wires.message == msg::LibraryUnreadable ||
        wires.message == msg::LibraryNotADatabase || wires.message == msg::LibraryNotAFile) {
        close();
        return false;
    }
    // 15, 16. Grades; insulation data from the library.
    mdlData::InitMaterialTable(ctx_);
    ctx_.IsoDataSys = true;
    ctx_.LastMessageCode = 0;
    designMenu_->offerFileIsoData(false);
    // 17. Recent files.
    files_->setRecentKey(QStringLiteral("QZKolvar"), QStringLiteral("EV4"));
    files_->LoadReFiles();
    // 18. Picture libraries.
    copyPictureLibraries();
    return true;
}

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
    for (uikit::DesignView* part : std::initializer_list<uikit::DesignView*>{
             windings_, requirements_, techSheet_, makeSheet_, emulSheet_})
        part->InitGrids();
}

// ---- the parts' order for New, Open and a finished design ----

void MainWindow::clearDesignViews() {
    // The production sheet first (as a design command clears it), then the entry parts, the
    // technical sheet's drawings and remark; the simulation sheet is filled afresh when shown.
    for (uikit::DesignView* part : std::initializer_list<uikit::DesignView*>{
             makeSheet_, windings_, requirements_, techSheet_, emulSheet_})
        part->clearDesign();
    pickList_->clearList();
    mnuViewTech_Click();
}

void MainWindow::showOpenedDesign(int16_t oldShield) {
    // The inputs show the design (both entry parts, through the input surface); the schematic is
    // redrawn from them, and the technical sheet shows the design's structure sketch.
    entry::ShowInputData(ctx_, *inputs_, oldShield);
    tell(*env_.box, redrawSchematic());
    tell(*env_.box, techSheet_->showDesign());
    mnuViewTech_Click();
    tell(*env_.box, requirements_->showDesign());
    tell(*env_.box, windings_->showDesign());
    // The production and simulation sheets are refilled without being shown (the production
    // fill ends with the lead-out picture); what the fills leave (2002, 2015, 1330) is told
    // once, here, and not by a later command.
    Problem problem = makeSheet_->showDesign();
    if (Problem simulation = emulSheet_->showDesign()) problem = simulation;
    // The file's lamination kind and primary combination are now the settings' too.
    RefreshToggleButtons();
    tell(*env_.box, problem);
}

void MainWindow::completeDesignForSave() {
    makeSheet_->layOutForSave();
}

// The design's results dropped or put back: the schematic shows the windings of the record, and
// the sheet shown shows the results the record now holds, none after a drop (the other sheets are
// filled when they are shown).
void MainWindow::showResultsAsTheyStand() {
    if (!techSheet_->DrawElecFig(sheetsState_)) techSheet_->clearSchematic();
    if (sheet_ == Sheet::Make) {
        // The production sheet's boxes keep what the user typed there: only its results change.
        using entry::InputBox;
        const InputBox typed[] = {InputBox::Quantity, InputBox::FinishDate, InputBox::Team,
                                  InputBox::WindMethod};
        std::vector<std::string> texts;
        for (InputBox b : typed) texts.push_back(inputs_->boxText(b));
        const Problem problem = makeSheet_->prepareShow();
        for (size_t i = 0; i < std::size(typed); ++i) inputs_->setBoxText(typed[i], texts[i]);
        tell(*env_.box, problem);
    }
    if (sheet_ == Sheet::Emul) emulSheet_->prepareShow();
}

void MainWindow::showFileName(const QString& text) {
    setPanelText(4, text);
}

void MainWindow::switchFileItems(bool fileOpened) {
    designMenu_->switchFileItems(fileOpened);
}

// The schematic drawn from the inputs as they stand; an input the gather refuses is returned.
Problem MainWindow::redrawSchematic() {
    host_->getInputData(ctx_);
    if (Problem refused = takePending(ctx_.LastMessageCode)) return refused;
    host_->drawElecFig(ctx_);
    return kNoProblem;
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

// What the fill could not do (2002, 2015, 1330) is told once, by this command.
Problem MainWindow::mnuViewMake_Click() {
    ShowMakeSheet();
    return makeSheet_->prepareShow();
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
    windings_->showPrimaryCombination();
}

void MainWindow::toggleButton(const QString& key) {
    QAction* b = toolButton(key);
    const int picture = b->property("picture").toInt();
    SettingsRecord& s = ctx_.Settings;
    DesignRecord& d = ctx_.Design;
    // The lamination kind and the primary combination are the design's: a switch changes it.
    // The wire-diameter lock is the program's setting alone.
    const DesignWatch watch(ctx_);
    if (key == QStringLiteral("铁心")) {
        const bool black = picture == 15;
        setToggle(b, black ? 16 : 15, black ? QStringLiteral("黑片") : QStringLiteral("白片"));
        s.SheetSel = d.SheetKind = black ? 1 : 2;
    } else if (key == QStringLiteral("绕组")) {
        const bool combined = picture == 20;
        setToggle(b, combined ? 19 : 20,
                  combined ? QStringLiteral("初级绕组为组合方式") : QStringLiteral("初级绕组为独立方式"));
        s.PriCombSel = d.PriCombined = combined ? -1 : 0;
        windings_->showPrimaryCombination();
    } else if (key == QStringLiteral("线径")) {
        const bool locked = picture == 17;
        setToggle(b, locked ? 18 : 17, locked ? QStringLiteral("线径锁定") : QStringLiteral("线径未锁定"));
        s.LineDiaLock = locked ? -1 : 0;
    }
    watch.mark(ctx_);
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

// ---- closing ----

bool MainWindow::Form_QueryUnload() {
    if (!ctx_.designDirty()) return false;
    return !askSaveNotice(*env_.box, std::string(catalogText(msg::LeaveUnsavedQuestion)));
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
