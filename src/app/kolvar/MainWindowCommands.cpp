// The command table of the main window: every action of the menu bar, the toolbar's commands and
// the popups (remark boxes, structure sketch, schematic, lead-out figure, winding grids) bound to
// the typed handler that carries it out, in this one place.
#include <QAction>
#include <QMenu>
#include <initializer_list>

#include "app/kolvar/CommandTable.h"
#include "app/kolvar/DialogCommands.h"
#include "app/kolvar/MainWindow.h"
#include "app/kolvar/OrderCommands.h"
#include "app/kolvar/WindowInputs.h"
#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engine/DesignCommands.h"
#include "entry/InputRules.h"
#include "entry/LeadMarking.h"
#include "entry/ui/WindingTables.h"
#include "options/ui/DesignOptionsMenu.h"
#include "sheets/ui/EmulSheet.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/RemarkCommands.h"
#include "sheets/ui/TechSheet.h"
#include "sheets/ui/WireDiameterEditor.h"
#include "shell/EditorTokens.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::app {

namespace {

struct EditorItem {
    const char* action;
    EditorKind kind;
};
constexpr EditorItem kEditorItems[] = {
    {"mnuToolsIron", EditorKind::CorePrice},      {"mnuToolsBobbinEdit", EditorKind::Bobbin},
    {"mnuToolsLineEdit", EditorKind::Wire},       {"mnuToolsColorEdit", EditorKind::Colour},
    {"mnuToolsOtherCost", EditorKind::OtherCost}, {"mnuToolsNormalEdit", EditorKind::General},
};

// The command items of a part's popup (its submenus included).
QList<QAction*> commandItems(const QMenu& menu) {
    QList<QAction*> items;
    for (QAction* a : menu.actions()) {
        if (a->menu())
            items << commandItems(*a->menu());
        else if (!a->isSeparator())
            items << a;
    }
    return items;
}

}  // namespace

void MainWindow::bindCommands() {
    // The parts' popups run their items through the table like the window's own actions (the
    // design popup's wire lists too: the items the popup adds later are taken as it adds them).
    for (const QMenu* menu :
         {techSheet_->sourceMenu(), designMenu_->menu(), makeSheet_->markMenu(), windings_->listMenu()})
        for (QAction* a : commandItems(*menu)) commands_->add(a);
    auto bind = [this](const QString& name, auto command) { commands_->bind(name, std::move(command)); };
    // A command ends the editing of a wire diameter first, as a click elsewhere does: what it
    // reads or replaces is the design as the editing leaves it (a refused diameter put back). It
    // then finds no results made for other inputs than those the screen holds.
    commands_->setPrelude([this] {
        emulSheet_->wireEditor().parkFloatEditor();
        watchInputs();
    });
    // Every command ends on the one road of a user action to the watch: what it wrote of the
    // inputs (a toolbar toggle, the options, the design popup, the bobbin dialog) leaves no
    // results made for other inputs, and what a design made stands, being made for the inputs
    // the screen holds.
    commands_->setPostlude([this] { userActionDone(); });

    // File.
    DesignFileCommands* f = files_;
    bind("mnuFileNew", [f] { f->mnuFileNew_Click(); });
    bind("mnuFileOpen", [f] { f->mnuFileOpen_Click(); });
    bind("mnuFileSave", [f] { f->mnuFileSave_Click(); });
    bind("mnuFileSaveAs", [f] { f->mnuFileSaveAs_Click(); });
    for (int i = 0; i < 4; ++i)
        bind(QStringLiteral("mnuFileReOpen_%1").arg(i), [f, i] { f->mnuFileReOpen_Click(i); });
    DialogCommands* d = dialogs_;
    bind("mnuFilePrint", [d] { d->mnuFilePrint_Click(); });
    bind("mnuFileExit", [this] { mnuFileExit_Click(); });

    // View.
    bind("mnuViewTech", [this] { mnuViewTech_Click(); });
    bind("mnuViewMake", [this] { return mnuViewMake_Click(); });
    bind("mnuViewEmulPlus", [this] { mnuViewEmulPlus_Click(); });

    // Tasks: the order book, the four designs, the cost report.
    OrderWindowHost* orders = orderHost_.get();
    bind("mnuTaskIndent", [orders] { orders->showOrderBook(); });
    bind("mnuViewCost", [orders] { orders->showCostReport(); });
    DesignCommands* c = designCommands_.get();
    bind("mnuTaskAuto", [c] { c->mnuTaskAuto_Click(); });
    bind("mnuTaskAlt", [c] { c->mnuTaskAlt_Click(); });
    bind("mnuTaskAutoE", [c] { c->mnuTaskAutoE_Click(); });
    bind("mnuTaskAltE", [c] { c->mnuTaskAltE_Click(); });

    // Tools, documents, help.
    bind("mnuToolsAmpero", [d] { return d->mnuToolsAmpero_Click(); });
    for (const EditorItem& e : kEditorItems) {
        const std::string_view token = editorToken(e.kind);
        bind(QString::fromUtf8(e.action), [d, token] { return d->startEditor(token); });
    }
    // The toolbar's toggles.
    for (const QString& key : kToggleKeys)
        bind(toolButton(key)->objectName(), [this, key] { toggleButton(key); });
    // The options set the lamination kind and the primary combination that two toolbar
    // toggles show.
    bind("mnuToolsOptions", [this, d] {
        d->mnuToolsOptions_Click();
        RefreshToggleButtons();
    });
    bind("mnuDocumentIron", [this] { ShowHelp("IronSize.chm"); });
    bind("mnuDocumentLineC", [this] { ShowHelp("LineSpComp.chm"); });
    bind("mnuDocumentLine", [this] { ShowHelp("LineTension.chm"); });
    bind("mnuHelpContents", [this] { ShowHelp("KolvarHelp.chm"); });
    bind("mnuHelpAbout", [d] { d->mnuHelpAbout_Click(); });

    // The remark boxes' popups.
    const std::string& dataDir = ctx_.Dirs.DataDir;
    for (bool tech : {true, false}) {
        const QString prefix = tech ? QStringLiteral("mnuDsc") : QStringLiteral("mnuMakeDsc");
        auto remark = [this, tech] { return tech ? techSheet_->remark() : makeSheet_->remark(); };
        // A remark read from a file or cleared is the user's change of the design.
        auto changing = [this, remark](const auto& change) {
            const DesignWatch watch(ctx_, [&] { return remark()->text().toStdString(); });
            change();
            watch.mark(ctx_);
        };
        bind(prefix + "Open", [this, remark, changing, &dataDir, tech] {
            Problem problem;
            changing([&] { problem = sheets::openRemark(*dlgCD_, *remark(), dataDir, tech); });
            return problem;
        });
        bind(prefix + "Save", [this, remark, &dataDir, tech] {
            return sheets::saveRemark(*dlgCD_, *env_.box, *remark(), dataDir, tech);
        });
        bind(prefix + "Clear", [remark, changing] { changing([&] { sheets::clearRemark(*remark()); }); });
    }

    // The structure sketch's popup.
    sheets::TechSheet* t = techSheet_;
    MessageBoxSeam* box = env_.box;
    bind("mnuSelectStrucDlg", [t, box] { t->mnuSelectStrucDlg_Click(*box); });
    bind("mnuSelectStrucList", [t, box] { t->mnuSelectStrucList_Click(*box); });
    bind("mnuSelectStrucListBW", [t, box] { t->mnuSelectStrucListBW_Click(*box); });
    bind("mnuSelectStrucClear", [t] { t->mnuSelectStrucClear_Click(); });

    // The schematic's design-options popup.
    options::DesignOptionsMenu* m = designMenu_;
    // Its four designs are the task menu's commands.
    bind("mnuDesignFAuto", [this] { runCommand(QStringLiteral("mnuTaskAuto")); });
    bind("mnuDesignFAltU", [this] { runCommand(QStringLiteral("mnuTaskAlt")); });
    bind("mnuDesignFAutoD", [this] { runCommand(QStringLiteral("mnuTaskAutoE")); });
    bind("mnuDesignFAlt", [this] { runCommand(QStringLiteral("mnuTaskAltE")); });
    for (int i = 0; i < 3; ++i) {
        bind(options::DesignOptionsMenu::kRegul[i], [m, i] { m->chooseRegul(i); });
        bind(options::DesignOptionsMenu::kFlux[i], [m, i] { m->chooseFlux(i); });
        bind(options::DesignOptionsMenu::kOverload[i], [m, i] { m->chooseOverload(i); });
    }
    bind(options::DesignOptionsMenu::kHeat[0], [m] { m->chooseHeat(true); });
    bind(options::DesignOptionsMenu::kHeat[1], [m] { m->chooseHeat(false); });
    for (int i = 0; i < 2; ++i)
        bind(options::DesignOptionsMenu::kSheet[i], [this, m, i] {
            m->chooseSheet(i);
            RefreshToggleButtons();  // the lamination kind's toolbar toggle
        });
    bind(options::DesignOptionsMenu::kLineSave[0], [m] { m->chooseLineSave(true); });
    bind(options::DesignOptionsMenu::kLineSave[1], [m] { m->chooseLineSave(false); });
    bind("mnuDesignFBobbinSel", [d] { return d->mnuDesignFBobbinSel_Click(); });
    bind("mnuDesignFChange", [m] { m->toggleCoilSwap(); });
    bind(options::DesignOptionsMenu::kIsoData[0], [m] { m->useSystemIsoData(); });
    bind(options::DesignOptionsMenu::kIsoData[1], [m] { m->useFileIsoData(); });
    // The wire lists: item n chooses the n-th table the popup lists; the items a later popup adds
    // are taken into the table as it adds them.
    auto bindWire = [bind, m](QAction* item, bool primary, int number) {
        bind(item->objectName(), [m, primary, number] { return m->chooseWire(primary, number); });
    };
    for (bool primary : {true, false}) {
        const QList<QAction*> items = m->wireItems(primary);
        for (int i = 0; i < items.size(); ++i) bindWire(items[i], primary, i + 1);
    }
    connect(m, &options::DesignOptionsMenu::wireItemAdded, this,
            [this, bindWire](QAction* item, bool primary, int number) {
                commands_->add(item);
                bindWire(item, primary, number);
            });

    // The lead-out figure's popup.
    sheets::MakeSheet* k = makeSheet_;
    bind("mnuMarkFTop", [k] { k->markView(false); });
    bind("mnuMarkFBottom", [k] { k->markView(true); });
    bind("mnuMarkFFigChg", [k] { return k->markFigChange(); });
    bind("mnuMarkFFigSelf", [k] { return k->markFigSelf(); });
    for (int mode = 1; mode <= 5; ++mode)
        bind(sheets::MakeSheet::kMarkModeItems[mode - 1], [k, mode] { k->markLabelMode(mode); });
    for (int size = 0; size <= 5; ++size)
        bind(sheets::MakeSheet::kMarkSizeItems[size], [k, size] { k->markSize(size); });

    // The winding grids' numbering and marking popup.
    entry::WindingTables* w = windings_;
    for (const entry::ListMenuItem& item : entry::listMenuItems()) {
        if (item.group == entry::ListMenuItem::Separator) continue;
        const std::string name = item.name;
        bind(QString::fromUtf8(item.name), [w, name] { w->chooseListItem(name); });
    }
}

}  // namespace kolvar::app
