// The frame of the main window, built from its tables: the menu bar, the popups, the toolbar and
// the status bar. Every action runs its command through the command table (MainWindowCommands.cpp).
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/kolvar/CommandTable.h"
#include "app/kolvar/MainWindow.h"
#include "app/kolvar/ToolIcons.h"
#include "uikit/Twips.h"
#include "uikit/ui/GuardedConnect.h"

namespace kolvar::app {

namespace {

// One toolbar button of the table: number, key, caption, tooltip, picture, check button. A
// button without a key is a separator.
struct ToolSpec {
    // The button's number names its action or separator "tbToolBar_<no>"; the table starts at 2
    // because buildToolbar puts the blank placeholder in as button 1.
    int no;
    const char* key;
    const char* caption;
    const char* tooltip;
    // The picture is handed to toolIcon for the button's icon and also kept on the action as its
    // "picture" property.
    int picture;
    bool check;
};

// The table's order is the toolbar's order, left to right. A row with a null key becomes a
// separator that still takes its number's object name, so 5, 7, 13, 18 and 23 are separators. Only
// the three rows with check set are checkable, and their keys are the ones kToggleKeys lists.
constexpr ToolSpec kTools[] = {
    {2, "新文件", "新文件", "建立新文件", 1, false},
    {3, "打开", "打开", "打开文件", 2, false},
    {4, "保存", "保存", "保存设计到文件", 3, false},
    {5, nullptr, nullptr, nullptr, 0, false},
    {6, "打印", "打印", "打印输出当前文件", 4, false},
    {7, nullptr, nullptr, nullptr, 0, false},
    {8, "订单", "订单", "打开订单窗口", 5, false},
    {9, "自动标准", "自动", "标准自动设计", 6, false},
    {10, "交互标准", "交互", "标准交互设计", 8, false},
    {11, "自动经济", "自动", "经济型自动设计", 7, false},
    {12, "交互经济", "交互", "经济型交互设计", 9, false},
    {13, nullptr, nullptr, nullptr, 0, false},
    {14, "技术", "技术", "技术数据", 10, false},
    {15, "仿真", "仿真", "仿真数据", 11, false},
    {16, "生产", "生产", "生产数据", 12, false},
    {17, "成本", "成本", "成本数据", 13, false},
    {18, nullptr, nullptr, nullptr, 0, false},
    {19, "铁心", "铁心", "白片", 15, true},
    {20, "骨架", "骨架", "选择骨架", 14, false},
    {21, "绕组", "绕组", "初级绕组为独立方式", 20, true},
    {22, "线径", "线径", "线径未锁定", 17, true},
    {23, nullptr, nullptr, nullptr, 0, false},
    {24, "选项", "选项", "打开选项窗口", 22, false},
    {25, "帮助", "帮助", "打开帮助文件", 23, false},
};

// Toolbar keys and the command each runs (the three toggles are the window's own).
struct Dispatch {
    // A key is matched against the button's key, the action's data, not its caption; several
    // buttons share the caption "自动" or "交互".
    const char* key;
    const char* action;
};
// The three toggle keys have no row here, so tbToolBar_ButtonClick must handle them before
// searching this table. followCommands uses the same rows to tie each button's enabled state to
// its menu action.
constexpr Dispatch kDispatch[] = {
    {"新文件", "mnuFileNew"},     {"打开", "mnuFileOpen"},         {"保存", "mnuFileSave"},
    {"打印", "mnuFilePrint"},     {"订单", "mnuTaskIndent"},       {"自动标准", "mnuTaskAuto"},
    {"自动经济", "mnuTaskAutoE"}, {"交互标准", "mnuTaskAlt"},      {"交互经济", "mnuTaskAltE"},
    {"技术", "mnuViewTech"},      {"仿真", "mnuViewEmulPlus"},     {"生产", "mnuViewMake"},
    {"成本", "mnuViewCost"},      {"骨架", "mnuDesignFBobbinSel"}, {"选项", "mnuToolsOptions"},
    {"帮助", "mnuHelpContents"},
};

}  // namespace

// The order of these keys is lamination kind, primary combination, wire-diameter lock, the same as
// their rows in kTools.
const QStringList MainWindow::kToggleKeys = {QStringLiteral("铁心"), QStringLiteral("绕组"),
                                             QStringLiteral("线径")};

// The action is parented to the window, and its shortcut works anywhere in the window. With a null
// menu the action belongs to no menu but is still registered. commands_ must already exist, since
// every action is added to the command table here.
QAction* MainWindow::makeAction(QMenu* menu, const QString& name, const QString& caption,
                                const QKeySequence& key) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (menu) menu->addAction(a);
    commands_->add(a);
    return a;
}

// The toolbar buttons follow the state of the commands they run.
void MainWindow::followCommands() {
    // Each button first copies its command's current enabled state, then follows each later change
    // signal of that action. A key or action name that has no action yet is skipped, so this must
    // run after the toolbar and the menus are built.
    for (const Dispatch& d : kDispatch) {
        QAction* button = toolButton(QString::fromUtf8(d.key));
        QAction* target = commands_->action(QString::fromUtf8(d.action));
        if (!button || !target) continue;
        button->setEnabled(target->isEnabled());
        connect(target, &QAction::changed, button,
                [button, target] { button->setEnabled(target->isEnabled()); });
    }
}

// A toggle runs the command bound to its own button's object name (for example "tbToolBar_19" for
// "铁心"), which bindCommands binds to toggleButton. Any other key runs its kDispatch action; a key
// in neither list does nothing.
void MainWindow::tbToolBar_ButtonClick(const QString& key) {
    if (kToggleKeys.contains(key)) {
        runCommand(toolButton(key)->objectName());
        return;
    }
    for (const Dispatch& d : kDispatch) {
        if (key != QString::fromUtf8(d.key)) continue;
        runCommand(QString::fromUtf8(d.action));
        return;
    }
}

// Only enabled actions count, and the whole shortcut must equal the one pressed combination. A
// disabled menu item's key is therefore not reported as the window's.
bool MainWindow::isWindowShortcut(const QKeyCombination& key) const {
    const QKeySequence pressed(key);
    for (QAction* a : findChildren<QAction*>())
        if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) return true;
    return false;
}

// ---- menus ----

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    // The menu and its menu-bar action get distinct object names, the action's ending in "_menu",
    // so a lookup by name finds each one unambiguously.
    auto addMenu = [&](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name + QStringLiteral("_menu"));
        return m;
    };

    QMenu* file = fileMenu_ = addMenu(QStringLiteral("mnuFile"), QStringLiteral("文件(&F)"));
    makeAction(file, QStringLiteral("mnuFileNew"), QStringLiteral("新文件(&N)"),
               QKeySequence(Qt::CTRL | Qt::Key_N));
    makeAction(file, QStringLiteral("mnuFileOpen"), QStringLiteral("打开(&O)..."));
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileBar1"));
    makeAction(file, QStringLiteral("mnuFileSave"), QStringLiteral("保存(&S)"));
    makeAction(file, QStringLiteral("mnuFileSaveAs"), QStringLiteral("另存为(&A)..."));
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileBar2"));
    makeAction(file, QStringLiteral("mnuFilePrint"), QStringLiteral("打印(&P)..."));
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileBar4"));
    // The four recent-file items start hidden with an empty caption. Their names mnuFileReOpen_0
    // to _3 match the four commands bindCommands binds to mnuFileReOpen_Click(i).
    for (int i = 0; i < 4; ++i) {
        QAction* re = makeAction(file, QStringLiteral("mnuFileReOpen_%1").arg(i), QString());
        re->setVisible(false);  // the recent-file list is hidden while empty
        recentMenu_.items << re;
    }
    // This separator is kept in recentMenu_ beside the four items, and it starts hidden like them.
    QAction* bar3 = recentMenu_.bar = file->addSeparator();
    bar3->setObjectName(QStringLiteral("mnuFileBar3"));
    bar3->setVisible(false);
    makeAction(file, QStringLiteral("mnuFileExit"), QStringLiteral("退出(&X)"));

    QMenu* view = viewMenu_ = addMenu(QStringLiteral("mnuView"), QStringLiteral("浏览(&V)"));
    makeAction(view, QStringLiteral("mnuViewTech"), QStringLiteral("技术数据单"));
    makeAction(view, QStringLiteral("mnuViewMake"), QStringLiteral("生产数据单E(&M)"),
               QKeySequence(Qt::CTRL | Qt::Key_M));
    makeAction(view, QStringLiteral("mnuViewEmulPlus"), QStringLiteral("仿真数据单+(&E)"),
               QKeySequence(Qt::CTRL | Qt::Key_E));

    QMenu* manage = manageMenu_ = addMenu(QStringLiteral("mnuManage"), QStringLiteral("任务(&M)"));
    makeAction(manage, QStringLiteral("mnuTaskIndent"), QStringLiteral("订货记录"), QKeySequence(Qt::Key_F3));
    manage->addSeparator();
    makeAction(manage, QStringLiteral("mnuTaskAuto"), QStringLiteral("自动设计[1/(1-dU)]"),
               QKeySequence(Qt::Key_F5));
    makeAction(manage, QStringLiteral("mnuTaskAlt"), QStringLiteral("交互设计[1/(1-dU)]  "),
               QKeySequence(Qt::Key_F6));
    makeAction(manage, QStringLiteral("mnuTaskAutoE"), QStringLiteral("自动设计[1+dU]"),
               QKeySequence(Qt::Key_F7));
    makeAction(manage, QStringLiteral("mnuTaskAltE"), QStringLiteral("交互设计[1+dU]"),
               QKeySequence(Qt::Key_F8));
    manage->addSeparator();
    makeAction(manage, QStringLiteral("mnuViewCost"), QStringLiteral("成本报告"), QKeySequence(Qt::Key_F4));

    QMenu* tools = addMenu(QStringLiteral("mnuTools"), QStringLiteral("工具(&T)"));
    makeAction(tools, QStringLiteral("mnuToolsAmpero"), QStringLiteral("功率换算(&P)"));
    tools->addSeparator();
    makeAction(tools, QStringLiteral("mnuToolsIron"), QStringLiteral("铁心数据编辑"));
    makeAction(tools, QStringLiteral("mnuToolsBobbinEdit"), QStringLiteral("骨架数据编辑"));
    makeAction(tools, QStringLiteral("mnuToolsLineEdit"), QStringLiteral("漆包线数据编辑"));
    makeAction(tools, QStringLiteral("mnuToolsColorEdit"), QStringLiteral("引线颜色数据编辑"));
    makeAction(tools, QStringLiteral("mnuToolsOtherCost"), QStringLiteral("其它成本数据编辑"));
    makeAction(tools, QStringLiteral("mnuToolsNormalEdit"), QStringLiteral("通用数据编辑"));
    tools->addSeparator();
    makeAction(tools, QStringLiteral("mnuToolsOptions"), QStringLiteral("选项(&O)..."));

    QMenu* docs = addMenu(QStringLiteral("mnuDocument"), QStringLiteral("资料"));
    makeAction(docs, QStringLiteral("mnuDocumentIron"), QStringLiteral("铁心规格表"));
    makeAction(docs, QStringLiteral("mnuDocumentLineC"), QStringLiteral("漆包线线规对照表"));
    makeAction(docs, QStringLiteral("mnuDocumentLine"), QStringLiteral("漆包线最大张力表"));

    QMenu* help = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("帮助(&H)"));
    makeAction(help, QStringLiteral("mnuHelpContents"), QStringLiteral("帮助文件"), QKeySequence(Qt::Key_F1));
    help->addSeparator();
    makeAction(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("关于(&A)..."));
}

void MainWindow::buildPopups() {
    // The popups are parented to the window but never added to the menu bar. Their item names, the
    // prefix plus Open, Save or Clear, are the names that bindCommands binds for the remark boxes.
    auto makePopup = [&](const QString& name, const QString& caption) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        return m;
    };
    QMenu* dsc = remarkMenu_ = makePopup(QStringLiteral("mnuDsc"), QStringLiteral("说明"));
    makeAction(dsc, QStringLiteral("mnuDscOpen"), QStringLiteral("打开备注文件"));
    makeAction(dsc, QStringLiteral("mnuDscSave"), QStringLiteral("保存备注文件"));
    dsc->addSeparator();
    makeAction(dsc, QStringLiteral("mnuDscClear"), QStringLiteral("清除文字"));
    QMenu* make = makeRemarkMenu_ = makePopup(QStringLiteral("mnuMakeDsc"), QStringLiteral("说明1"));
    makeAction(make, QStringLiteral("mnuMakeDscOpen"), QStringLiteral("打开备注文件"));
    makeAction(make, QStringLiteral("mnuMakeDscSave"), QStringLiteral("保存备注文件"));
    make->addSeparator();
    makeAction(make, QStringLiteral("mnuMakeDscClear"), QStringLiteral("清除文字"));
    // The popups of the structure sketch (mnuSelectStruc), the schematic (mnuDesignF), the
    // lead-out figure (mnuMarkF) and the winding grids (mnuList) are their parts' own; their
    // items run through the command table too.
}

// ---- toolbar and status bar ----

void MainWindow::buildToolbar() {
    // The toolbar is a child of canvas_, not one added by addToolBar, so it gets no dock area and
    // its geometry is set by hand below. canvas_ must exist before this runs.
    toolbar_ = new QToolBar(canvas_);
    toolbar_->setObjectName(QStringLiteral("tbToolBar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(20, 20));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Button 1: a blank placeholder of 200 twips.
    auto* blank = new QWidget(toolbar_);
    blank->setObjectName(QStringLiteral("tbToolBar_1"));
    blank->setFixedWidth(uikit::twipsToPixels(200));
    toolbar_->addWidget(blank);
    for (const ToolSpec& t : kTools) {
        if (!t.key) {
            toolbar_->addSeparator()->setObjectName(QStringLiteral("tbToolBar_%1").arg(t.no));
            continue;
        }
        auto* a = new QAction(toolIcon(t.picture), QString::fromUtf8(t.caption), this);
        a->setObjectName(QStringLiteral("tbToolBar_%1").arg(t.no));
        // The key kept as the action's data is what identifies the button, since captions repeat
        // between buttons.
        a->setData(QString::fromUtf8(t.key));
        a->setToolTip(QString::fromUtf8(t.tooltip));
        a->setProperty("picture", t.picture);
        a->setCheckable(t.check);
        toolbar_->addAction(a);
        const QString key = QString::fromUtf8(t.key);
        // The three toggles are the window's own commands, run through the command table as
        // every other command is; the other buttons run their menu commands.
        if (kToggleKeys.contains(key))
            commands_->add(a);
        else
            uikit::connectGuarded(*env_.box, a, &QAction::triggered, this,
                                  [this, key] { tbToolBar_ButtonClick(key); });
    }
    // The width is fixed only after all buttons exist, since the toolbar creates a QToolButton for
    // each action as it is added.
    for (QToolButton* b : toolbar_->findChildren<QToolButton*>()) b->setFixedWidth(44);
    // The bar spans the whole client width, 1016 pixels, and is 56 − 10 = 46 pixels tall, which is
    // the rows the trimmed top gives back.
    toolbar_->setGeometry(0, 0, kClientWidth, 56 - kTopTrim);
}

void MainWindow::buildStatusBar() {
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("sbStatusBar"));
    sb->setSizeGripEnabled(false);
    sb->setFixedHeight(20);  // one line of 9-point text, as the old status bar
    // A width of 0 means the panel stretches. Panels 1 to 3 are fixed at 160, 360 and 160 pixels,
    // and panel 4 takes whatever width is left. panels_ holds them in order at indexes 0 to 3.
    const int widths[] = {160, 360, 160, 0};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(sb);
        panel->setObjectName(QStringLiteral("sbStatusBar_Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        if (widths[i] > 0) {
            panel->setFixedWidth(widths[i]);
            sb->addWidget(panel);
        } else {
            sb->addWidget(panel, 1);
        }
        panels_ << panel;
    }
}

}  // namespace kolvar::app
