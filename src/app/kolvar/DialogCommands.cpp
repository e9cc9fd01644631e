#include "app/kolvar/DialogCommands.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QProcess>
#include <QUrl>

#include "app/kolvar/AboutBox.h"
#include "app/kolvar/MainWindow.h"
#include "app/kolvar/PrintSetDialog.h"
#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/SettingsSave.h"
#include "engdata/ui/BobbinSelDialog.h"
#include "engdata/ui/UserMaterialDialog.h"
#include "options/OptionsForm.h"
#include "options/ui/OptionsDialog.h"
#include "sheets/ui/TechSheet.h"
#include "shell/EditorTokens.h"
#include "shell/FileDialogSeam.h"
#include "shell/MessageCatalog.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::app {

namespace {

constexpr int kEditorMissing = 1336;

struct EditorItem {
    const char* action;
    EditorKind kind;
};
constexpr EditorItem kEditorItems[] = {
    {"mnuToolsIron", EditorKind::CorePrice},      {"mnuToolsBobbinEdit", EditorKind::Bobbin},
    {"mnuToolsLineEdit", EditorKind::Wire},       {"mnuToolsColorEdit", EditorKind::Colour},
    {"mnuToolsOtherCost", EditorKind::OtherCost}, {"mnuToolsNormalEdit", EditorKind::General},
};

const QStringList kRegul{"mnuDesignFAduAuto", "mnuDesignFAduUser", "mnuDesignFAduFile"};
const QStringList kFlux{"mnuDesignFMagAuto", "mnuDesignFMagUser", "mnuDesignFMagFile"};
const QStringList kOverload{"mnuDesignFOverVoltUsed", "mnuDesignFOverVoltUnUsed", "mnuDesignFOverVoltFile"};
const QStringList kHeat{"mnuHeatModelIdel", "mnuHeatModelWork"};
const QStringList kSheet{"mnuBHPsSelNormal", "mnuBHPsSelMax"};
const QStringList kLineSave{"mnuLineSaveSelOn", "mnuLineSaveSelOff"};
const QStringList kIsoData{"mnuFDataSelSys", "mnuFDataSelUser"};

}  // namespace

DialogCommands::DialogCommands(MainWindow& window, const MainWindowEnv& env)
    : QObject(&window), w_(window), env_(env) {
    currentPrinter = env_.defaultPrinter ? env_.defaultPrinter() : QPrinterInfo::defaultPrinterName();
    buildDesignMenu();
    w_.bindCommand(QStringLiteral("mnuFilePrint"), [this] { mnuFilePrint_Click(); });
    w_.bindCommand(QStringLiteral("mnuToolsOptions"), [this] { mnuToolsOptions_Click(); });
    w_.bindCommand(QStringLiteral("mnuHelpAbout"), [this] { mnuHelpAbout_Click(); });
    w_.bindCommand(QStringLiteral("mnuToolsAmpero"), [this] { mnuToolsAmpero_Click(); });
    for (const EditorItem& e : kEditorItems) {
        const std::string_view token = editorToken(e.kind);
        w_.bindCommand(QString::fromUtf8(e.action), [this, token] { startEditor(token); });
    }
    // The toolbar's "骨架" follows its command, which exists only now that the popup is built.
    if (QAction* button = w_.toolButton(QStringLiteral("骨架"))) {
        QAction* target = w_.action(QStringLiteral("mnuDesignFBobbinSel"));
        button->setEnabled(target->isEnabled());
        connect(target, &QAction::changed, button,
                [button, target] { button->setEnabled(target->isEnabled()); });
    }
    if (QWidget* p1 = w_.control<QWidget>(QStringLiteral("Picture1"))) p1->installEventFilter(this);
}

QString DialogCommands::caption() const {
    return w_.windowTitle();
}

int DialogCommands::runDialog(QDialog& dialog) {
    return env_.runDialog ? env_.runDialog(dialog) : dialog.exec();
}

// ---- dialogs ----

void DialogCommands::mnuFilePrint_Click() {
    const QStringList printers =
        env_.printerNames ? env_.printerNames() : QPrinterInfo::availablePrinterNames();
    PrintSetDialog dlg(w_.ctx(), w_.messageBox(), printers, currentPrinter, caption(), &w_);
    runDialog(dlg);
}

void DialogCommands::mnuToolsOptions_Click() {
    AppContext& ctx = w_.ctx();
    OptionsHooks hooks;
    hooks.GetCurOrder = [this] {
        if (getCurOrder) getCurOrder();
    };
    hooks.LoadIsoMt = [this] { w_.LoadIsoMt(); };
    // The insulation layers are refilled for the configuration chosen; what the fill leaves
    // (2002, 2015) is told once, here, and not by a later command.
    hooks.IsoDataFlash = [this, &ctx] {
        if (!isoDataFlash) return;
        ctx.LastMessageCode = 0;
        isoDataFlash();
        if (ctx.LastMessageCode > 0)
            KolvarModule::ShowMessage(w_.messageBox(), ctx.LastMessageCode, ctx.LastMessageCode);
    };
    hooks.SaveSettings = [this, &ctx] { saveSettings(ctx, w_.messageBox()); };
    hooks.setCustomerBox = [this](const std::string& t) {
        if (auto* b = w_.box(QStringLiteral("txtCtm"))) b->setText(QString::fromStdString(t));
    };
    hooks.setOrderNoBox = [this](const std::string& t) {
        if (auto* b = w_.box(QStringLiteral("txtNumber"))) b->setText(QString::fromStdString(t));
    };
    hooks.setSafetyCell11 = [this](const std::string& t) {
        if (auto* g = w_.grid(QStringLiteral("MSFlexGrid4"))) {
            g->setTextMatrix(1, 1, QString::fromStdString(t));
            g->setRow(1);
            g->setCol(1);
        }
    };
    OptionsDialog dlg(ctx, w_.messageBox(), w_.dlgCD().seam(), hooks, hiddenNoticeClicks, caption(), &w_);
    runDialog(dlg);
}

void DialogCommands::mnuHelpAbout_Click() {
    auto open = env_.openUrl ? env_.openUrl : [](const QUrl& url) { QDesktopServices::openUrl(url); };
    AboutBox box(caption(), open, env_.screenPixels, &w_);
    runDialog(box);
}

void DialogCommands::mnuDesignFBobbinSel_Click() {
    AppContext& ctx = w_.ctx();
    DesignRecord& d = ctx.Design;
    auto text = [this](const char* name) {
        uikit::InputBox* b = w_.box(QString::fromUtf8(name));
        return b ? Trim(b->text().toStdString()) : std::string();
    };
    d.CoreSpec = text("txtIrSpecE");
    if (d.CoreSpec.empty()) {
        ctx.LastMessageCode = 1014;
        KolvarModule::ShowMessage(w_.messageBox(), 1014, ctx.LastMessageCode);
        return;
    }
    const std::string stack = text("txtIrWidthE");
    if (stack.empty()) {
        ctx.LastMessageCode = 1015;
        KolvarModule::ShowMessage(w_.messageBox(), 1015, ctx.LastMessageCode);
        return;
    }
    try {
        d.StackThick = CSng(Val(stack));
    } catch (const RuntimeFault&) {
        d.StackThick = 0;  // no bobbin has such a stack: the list stays empty
    }
    engdata::BobbinSelDialog dlg(ctx, w_.messageBox(), caption(), nullptr);
    dlg.move(w_.pos() + uikit::twipsPoint(3000, 3400));
    runDialog(dlg);
}

void DialogCommands::openUserMaterialDialog() {
    engdata::UserMaterialDialog dlg(w_.ctx(), w_.messageBox(), caption(), &w_);
    runDialog(dlg);
}

// ---- companion programs ----

void DialogCommands::startEditor(std::string_view token) {
    AppContext& ctx = w_.ctx();
    const QString path = QString::fromStdString(ctx.Dirs.ProgramDir) + QStringLiteral("Tabulo");
    const QFileInfo info(path);
    const bool started =
        info.isFile() &&
        QProcess::startDetached(path, {QString::fromUtf8(token.data(), static_cast<int>(token.size()))},
                                QString::fromStdString(ctx.Dirs.ProgramDir));
    if (!started) {
        ctx.LastMessageCode = kEditorMissing;
        KolvarModule::ShowMessage(w_.messageBox(), kEditorMissing, ctx.LastMessageCode);
    }
}

void DialogCommands::mnuToolsAmpero_Click() {
    AppContext& ctx = w_.ctx();
    const QString path = QString::fromStdString(ctx.Dirs.ProgramDir) + QStringLiteral("Ampero");
    if (QFileInfo(path).isFile()) {
        QProcess::startDetached(path, {}, QString::fromStdString(ctx.Dirs.ProgramDir));
        return;
    }
    auto text = [](int id) { return std::string(catalogText(id)); };
    MessageBoxRequest r;
    r.text = text(2115) + "\"" + text(2116) + "\"\r\n\r\n" + text(2117) + "\r\n\r\n" + text(2118);
    r.title = " " + text(1917);
    r.icon = MessageIcon::Information;
    w_.messageBox().showMessageBox(r);
}

// ---- the design-options popup ----

QAction* DialogCommands::item(QMenu* menu, const QString& name, const QString& caption,
                              std::function<void()> command, bool checkable) {
    QAction* a = w_.action(name);
    if (!a) {
        a = new QAction(caption, &w_);
        a->setObjectName(name);
        a->setEnabled(false);  // enabled once a command is bound to it
        const QString n = name;
        connect(a, &QAction::triggered, &w_, [this, n] { w_.runCommand(n); });
    }
    a->setText(caption);
    a->setCheckable(checkable);
    menu->addAction(a);
    if (command) w_.bindCommand(name, std::move(command));
    return a;
}

void DialogCommands::setMark(const QString& name, bool on) {
    if (QAction* a = w_.action(name)) a->setChecked(on);
}

void DialogCommands::radio(const QStringList& group, const QString& chosen) {
    for (const QString& n : group) setMark(n, n == chosen);
}

void DialogCommands::buildDesignMenu() {
    QMenu* m = w_.popup(QStringLiteral("mnuDesignF"));
    if (!m) return;
    m->clear();
    AppContext& ctx = w_.ctx();
    item(
        m, QStringLiteral("mnuDesignFAuto"), QStringLiteral("自动设计[1/(1-dU)]"),
        [this] { w_.runCommand(QStringLiteral("mnuTaskAuto")); }, false);
    item(
        m, QStringLiteral("mnuDesignFAltU"), QStringLiteral("交互设计[1/(1-dU)]"),
        [this] { w_.runCommand(QStringLiteral("mnuTaskAlt")); }, false);
    item(
        m, QStringLiteral("mnuDesignFAutoD"), QStringLiteral("自动设计[1+dU]"),
        [this] { w_.runCommand(QStringLiteral("mnuTaskAutoE")); }, false);
    item(
        m, QStringLiteral("mnuDesignFAlt"), QStringLiteral("交互设计[1+dU]"),
        [this] { w_.runCommand(QStringLiteral("mnuTaskAltE")); }, false);
    m->addSeparator();

    auto sub = [&](const QString& name, const QString& caption) {
        QMenu* s = m->addMenu(caption);
        s->setObjectName(name);
        return s;
    };
    QMenu* regul = sub(QStringLiteral("mnuDesignFAdu"), QStringLiteral("调整率"));
    const char* settingCaptions[] = {"系统设置", "用户设置", "文件设置"};
    for (int i = 0; i < 3; ++i)
        item(regul, kRegul[i], QString::fromUtf8(settingCaptions[i]), [this, &ctx, i] {
            if (DesignOptions::setRegulSource(ctx, i)) w_.action(kRegul[2])->setEnabled(false);
            radio(kRegul, kRegul[i]);
        });
    QMenu* flux = sub(QStringLiteral("mnuDesignFMag"), QStringLiteral("磁通密度"));
    for (int i = 0; i < 3; ++i)
        item(flux, kFlux[i], QString::fromUtf8(settingCaptions[i]), [this, &ctx, i] {
            DesignOptions::setFluxSource(ctx, i);
            radio(kFlux, kFlux[i]);
        });
    QMenu* over = sub(QStringLiteral("mnuDesignFOverVolt"), QStringLiteral("过载"));
    const char* overCaptions[] = {"启用", "不启用", "文件设置"};
    for (int i = 0; i < 3; ++i)
        item(over, kOverload[i], QString::fromUtf8(overCaptions[i]), [this, &ctx, i] {
            if (DesignOptions::setOverload(ctx, i)) w_.action(kOverload[2])->setEnabled(false);
            radio(kOverload, kOverload[i]);
        });
    QMenu* heat = sub(QStringLiteral("mnuHeatModel"), QStringLiteral("散热模式选择"));
    item(heat, kHeat[0], QStringLiteral("理想模式"), [&ctx] { DesignOptions::setHeatModel(ctx, true); });
    item(heat, kHeat[1], QStringLiteral("实际工作模式"), [&ctx] { DesignOptions::setHeatModel(ctx, false); });
    QMenu* sheet = sub(QStringLiteral("mnuBHPsSel"), QStringLiteral("黑片/白片选择"));
    item(sheet, kSheet[0], QStringLiteral("黑片"), [this, &ctx] {
        DesignOptions::setSheetKind(ctx, 1);
        radio(kSheet, kSheet[0]);
    });
    item(sheet, kSheet[1], QStringLiteral("白片"), [this, &ctx] {
        DesignOptions::setSheetKind(ctx, 2);
        radio(kSheet, kSheet[1]);
    });
    QMenu* save = sub(QStringLiteral("mnuLineSaveSel"), QStringLiteral("漆包线节省模式"));
    item(save, kLineSave[0], QStringLiteral("开"), [this, &ctx] {
        DesignOptions::setLineSave(ctx, true);
        radio(kLineSave, kLineSave[0]);
    });
    item(save, kLineSave[1], QStringLiteral("关"), [this, &ctx] {
        DesignOptions::setLineSave(ctx, false);
        radio(kLineSave, kLineSave[1]);
    });
    m->addSeparator();
    item(
        m, QStringLiteral("mnuDesignFBobbinSel"), QStringLiteral("骨架选择"),
        [this] { mnuDesignFBobbinSel_Click(); }, false);
    item(m, QStringLiteral("mnuDesignFChange"), QStringLiteral("线包交换位置"),
         [this, &ctx] { setMark(QStringLiteral("mnuDesignFChange"), DesignOptions::toggleCoilSwap(ctx)); });
    QMenu* iso = sub(QStringLiteral("mnuFDataSel"), QStringLiteral("屏蔽层数据选择"));
    item(iso, kIsoData[0], QStringLiteral("系统数据"), [this, &ctx] {
        DesignOptions::useSystemIsoData(ctx);
        setMark(kIsoData[1], false);
        w_.action(kIsoData[1])->setEnabled(false);
        setMark(kIsoData[0], true);
    });
    item(iso, kIsoData[1], QStringLiteral("用户文件数据"), [this, &ctx] {
        DesignOptions::useFileIsoData(ctx);
        radio(kIsoData, kIsoData[1]);
    });
    m->addSeparator();
    primaryWires_ = sub(QStringLiteral("mnuOptionMnueList"), QStringLiteral("初级线库选择列表"));
    secondaryWires_ = sub(QStringLiteral("mnuOptionMnueFList"), QStringLiteral("次级线库选择列表"));
    // The first item of each list exists before any popup (it keeps its caption while the
    // library lists no table).
    for (bool primary : {true, false}) {
        const QString name = primary ? QStringLiteral("mnuOptionMnue_1") : QStringLiteral("mnuOptionMnueF_1");
        QAction* first = item(primary ? primaryWires_ : secondaryWires_, name, QString(), {});
        connect(first, &QAction::triggered, this,
                [this, primary, first] { runTrapped([&] { chooseWire(primary, first); }); });
        first->setEnabled(true);
    }
}

QList<QAction*> DialogCommands::wireItems(bool primary) const {
    QList<QAction*> items;
    for (QAction* a : (primary ? primaryWires_ : secondaryWires_)->actions())
        if (!a->isSeparator()) items << a;
    return items;
}

void DialogCommands::chooseWire(bool primary, QAction* chosen) {
    AppContext& ctx = w_.ctx();
    const QString previous = QString::fromStdString(primary ? ctx.Design.PriLineLib : ctx.Design.SecLineLib);
    const QList<QAction*> items = wireItems(primary);
    for (QAction* a : items)
        if (!a->text().isEmpty()) a->setChecked(false);
    chosen->setChecked(true);
    const int code =
        DesignOptions::chooseWireLibrary(ctx, w_.messageBox(), primary, chosen->text().toStdString());
    if (code != 0) {
        for (QAction* a : items) a->setChecked(a->text() == previous);
        ctx.LastMessageCode = code;
        KolvarModule::ShowMessage(w_.messageBox(), code, ctx.LastMessageCode);
    }
}

void DialogCommands::Picture1_MouseDown(int button, const QPoint& globalPos, bool showPopup) {
    if (button != 2) return;
    AppContext& ctx = w_.ctx();
    const DesignOptions::Marks m = DesignOptions::marksOf(ctx);
    if (m.coilSwap) setMark(QStringLiteral("mnuDesignFChange"), true);
    if (m.isoSys) {
        radio(kIsoData, kIsoData[0]);
    } else {
        setMark(kIsoData[0], false);
        if (w_.action(kIsoData[1])->isEnabled()) setMark(kIsoData[1], true);
    }
    auto group = [this](const QStringList& names, int chosen) {
        if (chosen >= 0) radio(names, names[chosen]);
    };
    group(kRegul, m.regul);
    group(kFlux, m.flux);
    group(kOverload, m.overload);
    group(kHeat, m.heat);
    group(kSheet, m.sheet);
    group(kLineSave, m.lineSave);

    const auto tables = wireLibraryTablesIfPresent(ctx.Dirs.LibDir);
    if (!tables) {
        ctx.LastMessageCode = 2001;
        KolvarModule::ShowMessage(w_.messageBox(), 2001, ctx.LastMessageCode);
        return;
    }
    // Every table is listed: item 1 is retitled, the others are made for this popup.
    for (bool primary : {true, false}) {
        QMenu* menu = primary ? primaryWires_ : secondaryWires_;
        const QList<QAction*> old = wireItems(primary);
        for (int i = 1; i < old.size(); ++i) {
            menu->removeAction(old[i]);
            old[i]->deleteLater();
        }
        const std::string& current = primary ? ctx.Design.PriLineLib : ctx.Design.SecLineLib;
        for (size_t p = 0; p < tables->size(); ++p) {
            const QString caption = QString::fromStdString((*tables)[p]);
            QAction* a = old.value(0);
            if (p > 0) {
                a = new QAction(caption, menu);
                a->setObjectName(
                    QStringLiteral("%1_%2").arg(primary ? "mnuOptionMnue" : "mnuOptionMnueF").arg(p + 1));
                a->setCheckable(true);
                connect(a, &QAction::triggered, this,
                        [this, primary, a] { runTrapped([&] { chooseWire(primary, a); }); });
                menu->addAction(a);
            }
            a->setText(caption);
            a->setVisible(true);
            a->setChecked((*tables)[p] == current);
        }
    }
    if (showPopup) w_.popup(QStringLiteral("mnuDesignF"))->popup(globalPos);
}

void DialogCommands::Picture2_MouseDown(int button, const QPoint& globalPos, bool showPopup) {
    if (checkListMenu) checkListMenu();
    w_.techSheet().tickSourceMenu();
    if (button == 2 && showPopup) w_.popup(QStringLiteral("mnuSelectStruc"))->popup(globalPos);
}

bool DialogCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int button = me->button() == Qt::RightButton ? 2 : me->button() == Qt::LeftButton ? 1 : 4;
        const QPoint pos = me->globalPosition().toPoint();
        if (watched->objectName() == QStringLiteral("Picture1"))
            runTrapped([&] { Picture1_MouseDown(button, pos); });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kolvar::app
