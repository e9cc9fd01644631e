/*
 * Builds the design-options popup and keeps its check marks in step with the records. Every fixed
 * item is created disabled and kept in items_, which find searches by object name. The
 * wire-library items are made apart by addWireItem, announced through wireItemAdded and left out
 * of items_. Each item command runs its DesignOptions call inside changing, so a DesignWatch
 * brackets it, and then moves the marks of its group. A right-button press on the schematic,
 * caught by the event filter, re-reads every mark from the records, retitles both wire lists from
 * the library's tables and pops the menu up.
 */
#include "options/ui/DesignOptionsMenu.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include "engdata/AppContext.h"
#include "engdata/DesignChange.h"
#include "engdata/Wires.h"
#include "options/DesignOptions.h"
#include "options/OptionsForm.h"
#include "shell/CommandGuard.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"

namespace kolvar::options {

// Each list names its group's items in choice order, so a choice index from a record or a command
// picks its item directly; for kRegul, kFlux and kOverload, index 2 is the file-setting item.
const QStringList DesignOptionsMenu::kRegul{"mnuDesignFAduAuto", "mnuDesignFAduUser", "mnuDesignFAduFile"};
const QStringList DesignOptionsMenu::kFlux{"mnuDesignFMagAuto", "mnuDesignFMagUser", "mnuDesignFMagFile"};
const QStringList DesignOptionsMenu::kOverload{"mnuDesignFOverVoltUsed", "mnuDesignFOverVoltUnUsed",
                                               "mnuDesignFOverVoltFile"};
const QStringList DesignOptionsMenu::kHeat{"mnuHeatModelIdel", "mnuHeatModelWork"};
const QStringList DesignOptionsMenu::kSheet{"mnuBHPsSelNormal", "mnuBHPsSelMax"};
const QStringList DesignOptionsMenu::kLineSave{"mnuLineSaveSelOn", "mnuLineSaveSelOff"};
const QStringList DesignOptionsMenu::kIsoData{"mnuFDataSelSys", "mnuFDataSelUser"};

// The object and the menu are both parented to the window; the event filter is installed only
// after build has made every item.
DesignOptionsMenu::DesignOptionsMenu(AppContext& ctx, MessageBoxSeam& box, QWidget& schematic,
                                     QWidget* window)
    : QObject(window), ctx_(ctx), box_(box), schematic_(schematic) {
    setObjectName(QStringLiteral("designOptionsMenu"));
    menu_ = new QMenu(QStringLiteral("设计"), window);
    menu_->setObjectName(QStringLiteral("mnuDesignF"));
    build();
    schematic_.installEventFilter(this);
}

// A linear search by object name over the fixed items only; a wire item's name or an unknown name
// yields null.
QAction* DesignOptionsMenu::find(const QString& name) const {
    for (QAction* a : items_)
        if (a->objectName() == name) return a;
    return nullptr;
}

// Items start disabled and checkable unless told otherwise; only the four design commands and the
// bobbin choice are made non-checkable.
QAction* DesignOptionsMenu::item(QMenu* menu, const QString& name, const QString& caption, bool checkable) {
    auto* a = new QAction(caption, menu);
    a->setObjectName(name);
    a->setEnabled(false);  // enabled once the window binds its command
    a->setCheckable(checkable);
    menu->addAction(a);
    items_ << a;
    return a;
}

// An unknown name is ignored.
void DesignOptionsMenu::setMark(const QString& name, bool on) {
    if (QAction* a = find(name)) a->setChecked(on);
}

// Checks the chosen name and clears every other member of the group; a chosen name outside the
// group clears them all.
void DesignOptionsMenu::radio(const QStringList& group, const QString& chosen) {
    for (const QString& n : group) setMark(n, n == chosen);
}

void DesignOptionsMenu::build() {
    QMenu* m = menu_;
    item(m, QStringLiteral("mnuDesignFAuto"), QStringLiteral("自动设计[1/(1-dU)]"), false);
    item(m, QStringLiteral("mnuDesignFAltU"), QStringLiteral("交互设计[1/(1-dU)]"), false);
    item(m, QStringLiteral("mnuDesignFAutoD"), QStringLiteral("自动设计[1+dU]"), false);
    item(m, QStringLiteral("mnuDesignFAlt"), QStringLiteral("交互设计[1+dU]"), false);
    m->addSeparator();

    auto sub = [&](const QString& name, const QString& caption) {
        QMenu* s = m->addMenu(caption);
        s->setObjectName(name);
        return s;
    };
    QMenu* regul = sub(QStringLiteral("mnuDesignFAdu"), QStringLiteral("调整率"));
    // The regulation and flux groups share these captions, index for index with kRegul and kFlux.
    const char* settingCaptions[] = {"系统设置", "用户设置", "文件设置"};
    for (int i = 0; i < 3; ++i) item(regul, kRegul[i], QString::fromUtf8(settingCaptions[i]));
    QMenu* flux = sub(QStringLiteral("mnuDesignFMag"), QStringLiteral("磁通密度"));
    for (int i = 0; i < 3; ++i) item(flux, kFlux[i], QString::fromUtf8(settingCaptions[i]));
    QMenu* over = sub(QStringLiteral("mnuDesignFOverVolt"), QStringLiteral("过载"));
    const char* overCaptions[] = {"启用", "不启用", "文件设置"};
    for (int i = 0; i < 3; ++i) item(over, kOverload[i], QString::fromUtf8(overCaptions[i]));
    QMenu* heat = sub(QStringLiteral("mnuHeatModel"), QStringLiteral("散热模式选择"));
    item(heat, kHeat[0], QStringLiteral("理想模式"));
    item(heat, kHeat[1], QStringLiteral("实际工作模式"));
    QMenu* sheet = sub(QStringLiteral("mnuBHPsSel"), QStringLiteral("黑片/白片选择"));
    item(sheet, kSheet[0], QStringLiteral("黑片"));
    item(sheet, kSheet[1], QStringLiteral("白片"));
    QMenu* save = sub(QStringLiteral("mnuLineSaveSel"), QStringLiteral("漆包线节省模式"));
    item(save, kLineSave[0], QStringLiteral("开"));
    item(save, kLineSave[1], QStringLiteral("关"));
    m->addSeparator();
    item(m, QStringLiteral("mnuDesignFBobbinSel"), QStringLiteral("骨架选择"), false);
    item(m, QStringLiteral("mnuDesignFChange"), QStringLiteral("线包交换位置"));
    QMenu* iso = sub(QStringLiteral("mnuFDataSel"), QStringLiteral("屏蔽层数据选择"));
    item(iso, kIsoData[0], QStringLiteral("系统数据"));
    item(iso, kIsoData[1], QStringLiteral("用户文件数据"));
    m->addSeparator();
    primaryWires_ = sub(QStringLiteral("mnuOptionMnueList"), QStringLiteral("初级线库选择列表"));
    secondaryWires_ = sub(QStringLiteral("mnuOptionMnueFList"), QStringLiteral("次级线库选择列表"));
    // The first item of each list exists before any popup (it keeps its caption while the
    // library lists no table). A popup titles one item for each table of the library, adding
    // the items a list lacks (wireItemAdded) and hiding those it does not need, so that an item
    // stays what the window's command table holds under its name.
    for (bool primary : {true, false}) addWireItem(primary, 1);
}

// Names the item mnuOptionMnue_N or mnuOptionMnueF_N; for example, the third secondary item is
// mnuOptionMnueF_3. Unlike the fixed items it is left enabled, and the window learns of it only
// through the signal.
QAction* DesignOptionsMenu::addWireItem(bool primary, int number) {
    QMenu* list = primary ? primaryWires_ : secondaryWires_;
    auto* a = new QAction(list);
    a->setObjectName(QStringLiteral("%1_%2").arg(primary ? "mnuOptionMnue" : "mnuOptionMnueF").arg(number));
    a->setCheckable(true);
    list->addAction(a);
    emit wireItemAdded(a, primary, number);
    return a;
}

// ---- the items' commands ----
// An item that changes what a design file holds (a source that a save writes, the lamination
// kind, the coil positions, the insulation configuration, a wire library) changes the design.

void DesignOptionsMenu::changing(const std::function<void()>& change) {
    // The watch is taken before the change and marked after it, so only what this one change did
    // is judged.
    const DesignWatch watch(ctx_);
    change();
    watch.mark(ctx_);
}

void DesignOptionsMenu::chooseRegul(int i) {
    changing([&] {
        // When setRegulSource returns true, the file-setting item is disabled as well; the chosen
        // item is marked either way. The choice must be 0..2 to index kRegul.
        if (DesignOptions::setRegulSource(ctx_, i)) find(kRegul[2])->setEnabled(false);
        radio(kRegul, kRegul[i]);
    });
}

void DesignOptionsMenu::chooseFlux(int i) {
    changing([&] {
        DesignOptions::setFluxSource(ctx_, i);
        radio(kFlux, kFlux[i]);
    });
}

void DesignOptionsMenu::chooseOverload(int i) {
    changing([&] {
        if (DesignOptions::setOverload(ctx_, i)) find(kOverload[2])->setEnabled(false);
        radio(kOverload, kOverload[i]);
    });
}

void DesignOptionsMenu::chooseHeat(bool ideal) {
    changing([&] { DesignOptions::setHeatModel(ctx_, ideal); });
}

void DesignOptionsMenu::chooseSheet(int i) {
    changing([&] {
        // Choice 0 (黑片) stores kind 1 and choice 1 (白片) stores kind 2.
        DesignOptions::setSheetKind(ctx_, i == 0 ? 1 : 2);
        radio(kSheet, kSheet[i]);
    });
}

void DesignOptionsMenu::chooseLineSave(bool on) {
    changing([&] {
        DesignOptions::setLineSave(ctx_, on);
        radio(kLineSave, kLineSave[on ? 0 : 1]);
    });
}

void DesignOptionsMenu::toggleCoilSwap() {
    // The mark follows the state toggleCoilSwap returns rather than flipping the current check.
    changing([&] { setMark(QStringLiteral("mnuDesignFChange"), DesignOptions::toggleCoilSwap(ctx_)); });
}

void DesignOptionsMenu::useSystemIsoData() {
    changing([&] {
        DesignOptions::useSystemIsoData(ctx_);
        // Unlike a plain radio, this also disables the user-file item, so it cannot be chosen
        // again until offerFileIsoData or switchFileItems enables it.
        setMark(kIsoData[1], false);
        find(kIsoData[1])->setEnabled(false);
        setMark(kIsoData[0], true);
    });
}

void DesignOptionsMenu::useFileIsoData() {
    changing([&] {
        DesignOptions::useFileIsoData(ctx_);
        radio(kIsoData, kIsoData[1]);
    });
}

void DesignOptionsMenu::switchFileItems(bool fileOpened) {
    // The user insulation data and the three file-setting items are enabled and disabled together
    // with the design file; when the file closes, the system item is checked too.
    for (const QString& name : {kIsoData[1], kRegul[2], kFlux[2], kOverload[2]})
        if (QAction* a = find(name)) a->setEnabled(fileOpened);
    if (QAction* sys = find(kIsoData[0]); sys && !fileOpened) sys->setChecked(true);
}

void DesignOptionsMenu::offerFileIsoData(bool on) {
    find(kIsoData[1])->setEnabled(on);
}

// ---- the wire-library lists ----

QList<QAction*> DesignOptionsMenu::allWireItems(bool primary) const {
    QList<QAction*> list;
    // Separators are skipped, so an item's index in the list is its number minus 1.
    for (QAction* a : (primary ? primaryWires_ : secondaryWires_)->actions())
        if (!a->isSeparator()) list << a;
    return list;
}

QList<QAction*> DesignOptionsMenu::wireItems(bool primary) const {
    QList<QAction*> list;
    for (QAction* a : allWireItems(primary))
        if (a->isVisible()) list << a;
    return list;
}

// number counts the visible items from 1, as the last popup titled them; out of range does nothing
// and reports no problem. Items with empty text, such as item 1 before any popup, keep their
// marks.
Problem DesignOptionsMenu::chooseWire(bool primary, int number) {
    const QList<QAction*> list = wireItems(primary);
    if (number < 1 || number > list.size()) return kNoProblem;
    QAction* chosen = list[number - 1];
    // Kept so a refused library can restore the marks: afterwards each item is checked exactly
    // when its text equals this previous name.
    const QString previous =
        QString::fromStdString(primary ? ctx_.Design.PriLineLib : ctx_.Design.SecLineLib);
    for (QAction* a : list)
        if (!a->text().isEmpty()) a->setChecked(false);
    chosen->setChecked(true);
    Problem failed = kNoProblem;
    changing([&] {
        failed = DesignOptions::chooseWireLibrary(ctx_, box_, primary, chosen->text().toStdString());
    });
    // For example, with tables A and B listed and the design on A, a refused B leaves A checked
    // again and B cleared.
    if (failed)
        for (QAction* a : list) a->setChecked(a->text() == previous);
    return failed;
}

Problem DesignOptionsMenu::Picture1_MouseDown(int button, const QPoint& globalPos, bool showPopup) {
    // Any button but the right one (2) does nothing.
    if (button != 2) return kNoProblem;
    const DesignOptions::Marks m = DesignOptions::marksOf(ctx_);
    setMark(QStringLiteral("mnuDesignFChange"), m.coilSwap);
    // With file data in use, the user item is checked only while it is enabled, so a disabled item
    // shows no new mark.
    if (m.isoSys) {
        radio(kIsoData, kIsoData[0]);
    } else {
        setMark(kIsoData[0], false);
        if (find(kIsoData[1])->isEnabled()) setMark(kIsoData[1], true);
    }
    // A negative mark from marksOf leaves that group's checks as they were.
    auto group = [this](const QStringList& names, int chosen) {
        if (chosen >= 0) radio(names, names[chosen]);
    };
    group(kRegul, m.regul);
    group(kFlux, m.flux);
    group(kOverload, m.overload);
    group(kHeat, m.heat);
    group(kSheet, m.sheet);
    group(kLineSave, m.lineSave);

    const auto tables = wireLibraryTablesIfPresent(ctx_.Dirs.LibDir);
    // Without the wire library the marks above are already set, but the lists are not retitled and
    // the popup is not shown.
    if (!tables) {
        return Problem{msg::LineLibMissing};
    }
    // Every table is listed, item p + 1 titled with table p; the items past the last table hide.
    for (bool primary : {true, false}) {
        const QList<QAction*> items = allWireItems(primary);
        // For example, with 3 tables and 5 items, items 4 and 5 hide; with only 1 item, items 2
        // and 3 are added, each emitting wireItemAdded. With no tables every item hides.
        for (int i = static_cast<int>(tables->size()); i < items.size(); ++i) items[i]->setVisible(false);
        const std::string& current = primary ? ctx_.Design.PriLineLib : ctx_.Design.SecLineLib;
        for (size_t p = 0; p < tables->size(); ++p) {
            const int i = static_cast<int>(p);
            QAction* a = i < items.size() ? items[i] : addWireItem(primary, i + 1);
            a->setText(QString::fromStdString((*tables)[p]));
            a->setVisible(true);
            a->setChecked((*tables)[p] == current);
        }
    }
    if (showPopup) menu_->popup(globalPos);
    return kNoProblem;
}

bool DesignOptionsMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &schematic_ && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Qt's buttons map to the numbering Picture1_MouseDown expects: right is 2, left is 1 and
        // any other is 4.
        const int button = me->button() == Qt::RightButton ? 2 : me->button() == Qt::LeftButton ? 1 : 4;
        const QPoint pos = me->globalPosition().toPoint();
        runCommandGuarded(box_, [&] { return Picture1_MouseDown(button, pos); });
    }
    // The base filter does not consume the event, so the schematic still receives the press.
    return QObject::eventFilter(watched, event);
}

}  // namespace kolvar::options
