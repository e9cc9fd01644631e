// The layout of the main window: menus, toolbar, status bar and the controls of the three
// sheets, placed by their twips tables. Positions are relative to the client area below the
// menu bar (the toolbar is part of that area), or to the frame that holds a control.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/kolvar/FrmTech.h"
#include "uikit/ui/SheetWidgets.h"
#include "app/kolvar/ToolIcons.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::app {

using uikit::FlexGrid;
using uikit::fromBgr;
using uikit::twipsRect;
using uikit::twipsToPixels;

namespace {

// Both the WindowText and Text roles get the colour, so it takes effect whichever of the two the
// widget paints its text with. The other palette roles are kept from the widget's current palette.
void setTextColor(QWidget* w, uint32_t color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, fromBgr(color));
    pal.setColor(QPalette::Text, fromBgr(color));
    w->setPalette(pal);
}

// One toolbar button of the table: key, caption, tooltip, picture, check button.
struct ToolSpec {
    // Position of the button on the toolbar, used as the suffix of the object name tbToolBar_<no>.
    // Numbering starts at 2 because buildToolbar adds button 1 itself as a blank placeholder.
    int no;
    // A null key marks a separator entry. Otherwise the key becomes the action's data and is the
    // argument passed to tbToolBar_ButtonClick when the button fires.
    const char* key;
    const char* caption;
    const char* tooltip;
    // Index handed to toolIcon for the button's picture, and also kept on the action as its
    // "picture" property.
    int picture;
    // True makes the action checkable. Only the entries numbered 19, 21 and 22 set it.
    bool check;
};

// buildToolbar walks the entries in array order. The 24 entries give 5 separators (numbers 5, 7,
// 13, 18, 23, whose strings are all null) and 19 buttons. Reordering the entries reorders the
// toolbar but keeps each object name, because names come from no and not from the array index.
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

}  // namespace

// ---- control factories ----

SheetFrame* FrmTech::makeFrame(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                               int w, int h) {
    // The frame is a boxed SheetFrame holding the caption, placed by its twips rectangle relative
    // to parent. The name becomes the object name so the frame and its children can be looked up
    // with findChild.
    auto* f = new SheetFrame(caption, SheetFrame::Kind::Box, parent);
    f->setObjectName(name);
    f->setGeometry(twipsRect(l, t, w, h));
    return f;
}

SheetFrame* FrmTech::makeRule(QWidget* parent, const QString& name, bool vertical, int l, int t, int w,
                              int h) {
    // A rule is a SheetFrame with no caption. The vertical flag picks VRule over HRule, and in
    // this file the 30-twips side of the rectangle is the line's thickness.
    auto* f = new SheetFrame(QString(), vertical ? SheetFrame::Kind::VRule : SheetFrame::Kind::HRule, parent);
    f->setObjectName(name);
    f->setGeometry(twipsRect(l, t, w, h));
    return f;
}

QLabel* FrmTech::makeLabel(QWidget* parent, const QString& name, const QString& text, int l, int t, int w,
                           int h) {
    // The label paints no background, so the frame or canvas behind it shows through. Text is
    // left-aligned and vertically centred.
    auto* lb = new QLabel(text, parent);
    lb->setObjectName(name);
    lb->setAttribute(Qt::WA_TranslucentBackground);
    lb->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A negative w selects the auto-sized branch, and in that branch h is not used.
    if (w < 0) {
        // Sized to the text, as the form's auto-sized labels.
        lb->adjustSize();
        // The later resize overrides adjustSize. The final size is the text's advance width plus 2
        // pixels, by the pixel height of 9 points plus 2, placed at the twips position converted
        // to pixels.
        lb->move(twipsToPixels(l), twipsToPixels(t));
        lb->resize(lb->fontMetrics().horizontalAdvance(text) + 2, uikit::pointsToPixels(9) + 2);
    } else {
        lb->setGeometry(twipsRect(l, t, w, h));
    }
    return lb;
}

InputBox* FrmTech::makeBox(QWidget* parent, const QString& name, const QString& caption,
                           const QString& captionName, int l, int t, int w, const QString& startText) {
    // Every box is 270 twips high; the caller chooses only the left, top and width.
    auto* b = new InputBox(parent);
    b->setObjectName(name);
    b->setGeometry(twipsRect(l, t, w, 270));
    b->setText(startText);
    // An empty caption creates no label. buildMakeSheet relies on this and places its own
    // captions.
    if (!caption.isEmpty()) {
        // The caption stands left of its box, vertically centred on it.
        auto* lb = new QLabel(caption, parent);
        // With no captionName the label is named "lbl_" plus the box name. buildTechSheet looks up
        // lbl_txtType, lbl_txtSafe and lbl_txtNumber by these names to place its separators.
        lb->setObjectName(captionName.isEmpty() ? QStringLiteral("lbl_") + name : captionName);
        lb->setAttribute(Qt::WA_TranslucentBackground);
        lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The label is as wide as the caption plus 2 pixels and ends 4 pixels left of the box.
        // Example: a box at x = 120 px with a 60 px caption gives width 62 and left 120 − 4 − 62 =
        // 54, so the label spans 54 to 115.
        const int width = lb->fontMetrics().horizontalAdvance(caption) + 2;
        const QRect r = b->geometry();
        lb->setGeometry(r.left() - 4 - width, r.top(), width, r.height());
        // The buddy link lets a mnemonic in the caption, if it has one, move focus to the box.
        lb->setBuddy(b);
    }
    return b;
}

FlexGrid* FrmTech::makeGrid(QWidget* parent, const QString& name, int l, int t, int w, int h, int rows,
                            int cols, int fixedRows, int fixedCols) {
    // The order of the following steps matters. The fixed counts are zeroed, the sizes are set,
    // and only then are the fixed counts applied, so at no step is a fixed count larger than the
    // row or column count being set.
    auto* g = new FlexGrid(parent);
    g->setObjectName(name);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedRows(fixedRows);
    g->setFixedCols(fixedCols);
    // The current cell is put on the first non-fixed cell. For example, MSFlexGrid6_0 (1 fixed
    // row, 1 fixed column) starts at (1,1), and a data grid with no fixed rows starts at (0,0).
    g->setRow(fixedRows);
    g->setCol(fixedCols);
    g->setBackColorBkg(uikit::kSysButtonFace);
    g->setGeometry(twipsRect(l, t, w, h));
    return g;
}

// Captions go into row 0, one per column, and both the cell and the whole column are centred.
// Captions or widths beyond Cols() are ignored, and missing ones leave those columns as they were.
void FrmTech::setHeader(FlexGrid* g, const QStringList& captions, const QList<int>& widths) {
    for (int c = 0; c < captions.size() && c < g->Cols(); ++c) {
        g->setTextMatrix(0, c, captions.at(c));
        g->setCellAlignment(0, c, FlexGrid::AlignCenterCenter);
        g->setColAlignment(c, FlexGrid::AlignCenterCenter);
    }
    for (int c = 0; c < widths.size() && c < g->Cols(); ++c) g->setColWidth(c, widths.at(c));
    // Only the caption row shows: the rows below it take no height, so the data grid that
    // stands right below meets the captions.
    for (int r = g->FixedRows(); r < g->Rows(); ++r) g->setRowHeight(r, 0);
    // A header grid never takes keyboard focus, so tabbing passes it by.
    g->setFocusPolicy(Qt::NoFocus);
}

QAction* FrmTech::makeAction(QMenu* menu, const QString& name, const QString& caption,
                             const QKeySequence& key) {
    // The action is parented to the window rather than to the menu, so the window owns it even
    // when menu is null.
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        // The shortcut is scoped to this window, so it does not fire while another top-level
        // window is active.
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setEnabled(false);  // enabled once its command is connected
    // A null menu yields an action that belongs to no menu.
    if (menu) menu->addAction(a);
    return a;
}

// ---- menus ----

void FrmTech::buildMenus() {
    // Each top menu carries its own object name, and its menu-bar action carries that name plus
    // "_menu", so either can be found by name.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    // Menus appear on the bar in the order addMenu is called.
    auto addMenu = [&](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name + QStringLiteral("_menu"));
        return m;
    };

    QMenu* file = addMenu(QStringLiteral("mnuFile"), QStringLiteral("文件(&F)"));
    makeAction(file, QStringLiteral("mnuFileNew"), QStringLiteral("新文件(&N)"),
               QKeySequence(Qt::CTRL | Qt::Key_N));
    makeAction(file, QStringLiteral("mnuFileOpen"), QStringLiteral("打开(&O)..."));
    // File-menu separators are named (mnuFileBar1, 2, 4, 3) so they can be found and shown or
    // hidden later. The separators of the other menus have no names.
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileBar1"));
    makeAction(file, QStringLiteral("mnuFileSave"), QStringLiteral("保存(&S)"));
    makeAction(file, QStringLiteral("mnuFileSaveAs"), QStringLiteral("另存为(&A)..."));
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileBar2"));
    makeAction(file, QStringLiteral("mnuFilePrint"), QStringLiteral("打印(&P)..."));
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileBar4"));
    // Four recent-file slots, mnuFileReOpen_0 to _3, start with no caption and hidden. They sit
    // between mnuFileBar4 and mnuFileBar3.
    for (int i = 0; i < 4; ++i) {
        QAction* re = makeAction(file, QStringLiteral("mnuFileReOpen_%1").arg(i), QString());
        re->setVisible(false);  // the recent-file list is hidden while empty
    }
    QAction* bar3 = file->addSeparator();
    bar3->setObjectName(QStringLiteral("mnuFileBar3"));
    // mnuFileBar3 starts hidden along with the slots, so with no recent files only mnuFileBar4
    // separates Print from Exit. Showing slots without also showing mnuFileBar3 leaves them flush
    // against Exit.
    bar3->setVisible(false);
    makeAction(file, QStringLiteral("mnuFileExit"), QStringLiteral("退出(&X)"));

    QMenu* view = addMenu(QStringLiteral("mnuView"), QStringLiteral("浏览(&V)"));
    makeAction(view, QStringLiteral("mnuViewTech"), QStringLiteral("技术数据单"));
    // The shortcuts in this method are Ctrl+N, Ctrl+M, Ctrl+E, F1 and F3 to F8, each bound once.
    // F4 goes to mnuViewCost, which sits in the mnuManage menu despite its prefix.
    makeAction(view, QStringLiteral("mnuViewMake"), QStringLiteral("生产数据单E(&M)"),
               QKeySequence(Qt::CTRL | Qt::Key_M));
    makeAction(view, QStringLiteral("mnuViewEmulPlus"), QStringLiteral("仿真数据单+(&E)"),
               QKeySequence(Qt::CTRL | Qt::Key_E));

    QMenu* manage = addMenu(QStringLiteral("mnuManage"), QStringLiteral("任务(&M)"));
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

void FrmTech::buildPopups() {
    // These popups are owned by the window and are never added to the menu bar; they exist only as
    // named QMenu children.
    auto makePopup = [&](const QString& name, const QString& caption) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(name);
        return m;
    };
    QMenu* dsc = makePopup(QStringLiteral("mnuDsc"), QStringLiteral("说明"));
    makeAction(dsc, QStringLiteral("mnuDscOpen"), QStringLiteral("打开备注文件"));
    makeAction(dsc, QStringLiteral("mnuDscSave"), QStringLiteral("保存备注文件"));
    dsc->addSeparator();
    makeAction(dsc, QStringLiteral("mnuDscClear"), QStringLiteral("清除文字"));
    // mnuMakeDsc mirrors mnuDsc item for item, with every name prefixed mnuMakeDsc instead of
    // mnuDsc.
    QMenu* make = makePopup(QStringLiteral("mnuMakeDsc"), QStringLiteral("说明1"));
    makeAction(make, QStringLiteral("mnuMakeDscOpen"), QStringLiteral("打开备注文件"));
    makeAction(make, QStringLiteral("mnuMakeDscSave"), QStringLiteral("保存备注文件"));
    make->addSeparator();
    makeAction(make, QStringLiteral("mnuMakeDscClear"), QStringLiteral("清除文字"));
    // The popups of the winding grids, the drawings and the lead-out figure: their items
    // belong to the commands that fill them.
    makePopup(QStringLiteral("mnuList"), QStringLiteral("标注"));
    makePopup(QStringLiteral("mnuSelectStruc"), QStringLiteral("选择结构图"));
    // Of the four popups created without saving a pointer or with one, only mnuDesignF gets items
    // in this method.
    QMenu* design = makePopup(QStringLiteral("mnuDesignF"), QStringLiteral("设计"));
    makeAction(design, QStringLiteral("mnuDesignFBobbinSel"), QStringLiteral("选择骨架"));
    makeAction(design, QStringLiteral("mnuFDataSelUser"), QStringLiteral("用户文件数据"));
    makePopup(QStringLiteral("mnuMarkF"), QStringLiteral("标签菜单"));
}

// ---- toolbar and status bar ----

void FrmTech::buildToolbar() {
    // The toolbar is a child of canvas_ and is not added to the main window's toolbar area. It is
    // therefore placed by hand at the canvas origin, in the same client area as the sheets.
    toolbar_ = new QToolBar(canvas_);
    toolbar_->setObjectName(QStringLiteral("tbToolBar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(32, 32));
    // Each button shows its 32 px icon with the caption underneath.
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Button 1: a blank placeholder of 200 twips.
    auto* blank = new QWidget(toolbar_);
    blank->setObjectName(QStringLiteral("tbToolBar_1"));
    // The placeholder's 200 twips are converted to pixels once, here.
    blank->setFixedWidth(twipsToPixels(200));
    toolbar_->addWidget(blank);
    for (const ToolSpec& t : kTools) {
        if (!t.key) {
            // A separator entry keeps its table number in the object name, so numbering stays
            // continuous across buttons and separators.
            toolbar_->addSeparator()->setObjectName(QStringLiteral("tbToolBar_%1").arg(t.no));
            continue;
        }
        // The table strings are UTF-8 literals, so each one is converted with fromUtf8.
        auto* a = new QAction(toolIcon(t.picture), QString::fromUtf8(t.caption), this);
        a->setObjectName(QStringLiteral("tbToolBar_%1").arg(t.no));
        a->setData(QString::fromUtf8(t.key));
        a->setToolTip(QString::fromUtf8(t.tooltip));
        a->setProperty("picture", t.picture);
        a->setCheckable(t.check);
        toolbar_->addAction(a);
        const QString key = QString::fromUtf8(t.key);
        // key is captured by value, so each button calls tbToolBar_ButtonClick with its own table
        // key. The call runs inside guarded.
        connect(a, &QAction::triggered, this, [this, key] { guarded([&] { tbToolBar_ButtonClick(key); }); });
    }
    // This runs after the loop so that every action's tool button already exists when the fixed 44
    // px width is applied.
    for (QToolButton* b : toolbar_->findChildren<QToolButton*>()) b->setFixedWidth(44);
    // The toolbar is kClientWidth wide and 56 px high at (0,0) of the canvas.
    toolbar_->setGeometry(0, 0, FrmTech::kClientWidth, 56);
}

void FrmTech::buildStatusBar() {
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("sbStatusBar"));
    sb->setSizeGripEnabled(false);
    // A width of 0 marks the last panel as the stretching one. It is added with stretch 1 and
    // takes whatever the fixed 160, 360 and 160 px panels leave.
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
        // panels_ keeps the panels in creation order, so index 0 is sbStatusBar_Panel1.
        panels_ << panel;
    }
}

// ---- the sheets ----

void FrmTech::buildTechSheet() {
    // none is passed both as an empty caption and as an empty captionName, in which case makeBox
    // picks the lbl_ name.
    const QString none;
    // Order header.
    auto* fraNormal = makeFrame(canvas_, QStringLiteral("fraNormal"), none, 240, 1200, 14820, 615);
    // All four header boxes share top 210 twips in fraNormal, so their captions and the separators
    // between them sit on one line.
    auto* ctm = makeBox(fraNormal, QStringLiteral("txtCtm"), QStringLiteral("客户(公司名或代码)"), none, 1840,
                        210, 2800, QStringLiteral("IDS_20030312001"));
    ctm->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    makeBox(fraNormal, QStringLiteral("txtType"), QStringLiteral("变压器类型"), none, 6060, 210, 2595,
            QString())
        ->setReadOnly(true);
    makeBox(fraNormal, QStringLiteral("txtSafe"), QStringLiteral("认证类别"), none, 9900, 210, 1800,
            QStringLiteral("UL"));
    makeBox(fraNormal, QStringLiteral("txtNumber"), QStringLiteral("订单号"), none, 12860, 210, 1760,
            QStringLiteral("20060312008E"));
    // Three thin separators between the four groups, midway between a box and the next caption.
    const QStringList after = {QStringLiteral("txtCtm"), QStringLiteral("txtType"),
                               QStringLiteral("txtSafe")};
    // The names in after and before must match what makeBox produced: the box names, and the
    // default lbl_ caption names. These lookups need the four boxes above to be created first.
    const QStringList before = {QStringLiteral("lbl_txtType"), QStringLiteral("lbl_txtSafe"),
                                QStringLiteral("lbl_txtNumber")};
    for (int i = 0; i < 3; ++i) {
        const int right = fraNormal->findChild<QWidget*>(after.at(i))->geometry().right();
        const int left = fraNormal->findChild<QWidget*>(before.at(i))->geometry().left();
        // Qt's right() is left + width − 1. The rule goes one pixel left of the pixel midpoint and
        // is converted back to twips. Example: a box ending at 300 px and a caption starting at
        // 340 px give (300 + 340) / 2 − 1 = 319 px.
        const int x = uikit::pixelsToTwips((right + left) / 2 - 1);
        // This creates rules Frame1_2 to Frame1_4, each 30 twips wide and 390 high from top 150.
        makeRule(fraNormal, QStringLiteral("Frame1_%1").arg(i + 2), true, x, 150, 30, 390);
    }

    // Technical requirements.
    auto* fraData =
        makeFrame(canvas_, QStringLiteral("fraData"), QStringLiteral("技术要求"), 240, 1900, 4800, 2105);
    // The boxes of fraData form two columns, at x 1300 and x 3120 or 3870, on rows 240, 600, 960
    // and 1320, which are 360 twips apart.
    makeBox(fraData, QStringLiteral("txtPower"), QStringLiteral("输出功率(W)"), none, 1300, 240, 735,
            QString())
        ->setReadOnly(true);
    makeBox(fraData, QStringLiteral("txtBio"), QStringLiteral("调整率(%)"), none, 1300, 600, 735,
            QStringLiteral("20"));
    makeBox(fraData, QStringLiteral("txtFrq"), QStringLiteral("工作频率(Hz)"), none, 1300, 960, 735,
            QStringLiteral("50"));
    makeBox(fraData, QStringLiteral("txtCurNo"), QStringLiteral("空载电流(mA)"), none, 1300, 1320, 735,
            QString());
    makeBox(fraData, QStringLiteral("txtIrLib"), QStringLiteral("铁心材料"), none, 3120, 240, 1480, QString())
        ->setReadOnly(true);
    makeBox(fraData, QStringLiteral("txtB"), QStringLiteral("磁通密度(T)"), none, 3870, 600, 735, QString());
    makeBox(fraData, QStringLiteral("txtJY"), QStringLiteral("初级电流密度(A/mm2)"), none, 3870, 960, 735,
            QString());
    makeBox(fraData, QStringLiteral("txtJF"), QStringLiteral("次级电流密度(A/mm2)"), none, 3870, 1320, 735,
            QString());
    auto* shield = new QCheckBox(QStringLiteral("静电屏蔽"), fraData);
    shield->setObjectName(QStringLiteral("Check1_1"));
    shield->setGeometry(twipsRect(240, 1730, 1020, 255));
    // Both shield check boxes take their text colour from kTitleBlue, like the other titles of the
    // sheets.
    setTextColor(shield, uikit::kTitleBlue);
    auto* magnetic = new QCheckBox(QStringLiteral("磁屏蔽"), fraData);
    magnetic->setObjectName(QStringLiteral("Check1_2"));
    magnetic->setGeometry(twipsRect(2160, 1730, 850, 255));
    setTextColor(magnetic, uikit::kTitleBlue);

    // Structural requirements.
    auto* fraStrucE =
        makeFrame(canvas_, QStringLiteral("fraStrucE"), QStringLiteral("结构要求"), 5160, 1900, 4770, 2105);
    // The five boxes of each fraStrucE column run from top 240 to 1680 in 360-twips steps. Each
    // left column box is 1155 twips wide at x 1050.
    makeBox(fraStrucE, QStringLiteral("txtIrSpecE"), QStringLiteral("铁心规格"), none, 1050, 240, 1155,
            QString())
        ->setReadOnly(true);
    makeBox(fraStrucE, QStringLiteral("txtIrWidthE"), QStringLiteral("铁心叠厚"), none, 1050, 600, 1155,
            QString());
    makeBox(fraStrucE, QStringLiteral("txtStrucE"), QStringLiteral("骨架结构"), none, 1050, 960, 1155,
            QStringLiteral("王字型"));
    makeBox(fraStrucE, QStringLiteral("txtMatelE"), QStringLiteral("骨架材料"), none, 1050, 1320, 1155,
            QStringLiteral("ABS"));
    makeBox(fraStrucE, QStringLiteral("txtLeadMode"), QStringLiteral("引线方式"), none, 1050, 1680, 1155,
            QStringLiteral("焊针"));
    makeBox(fraStrucE, QStringLiteral("txtLineLength"), QStringLiteral("引线长度(mm)"), none, 3690, 240, 855,
            QString());
    // The four limit boxes pass explicit caption names (Label1_17, 16, 24, 26) instead of the
    // default lbl_ names.
    makeBox(fraStrucE, QStringLiteral("txtWeitE"), QStringLiteral("重量≤"), QStringLiteral("Label1_17"), 3690,
            600, 855, QString());
    makeBox(fraStrucE, QStringLiteral("txtLenE"), QStringLiteral("长(mm)≤"), QStringLiteral("Label1_16"),
            3690, 960, 855, QString());
    makeBox(fraStrucE, QStringLiteral("txtWidE"), QStringLiteral("宽(mm)≤"), QStringLiteral("Label1_24"),
            3690, 1320, 855, QString());
    makeBox(fraStrucE, QStringLiteral("txtHeiE"), QStringLiteral("高(mm)≤"), QStringLiteral("Label1_26"),
            3690, 1680, 855, QString());
    // "其它" stands in the frame's caption line, above the limit boxes.
    auto* other = new QCheckBox(QStringLiteral("其它"), fraStrucE);
    other->setObjectName(QStringLiteral("Check2E"));
    // The check box fills its own background, so the frame line it sits on at top 0 does not show
    // through its text.
    other->setAutoFillBackground(true);
    other->setGeometry(twipsRect(3630, 0, 720, 225));
    setTextColor(other, uikit::kTitleBlue);

    // Safety requirements.
    auto* fraSafe =
        makeFrame(canvas_, QStringLiteral("fraSafe"), QStringLiteral("安全要求"), 10100, 1900, 4975, 2105);
    // The header grid ends at 210 + 400 = 610 twips, and the data grid starts at 530, covering the
    // header's second row by 80 twips. Both have 4 columns.
    makeGrid(fraSafe, QStringLiteral("MSFlexGrid6_1"), 200, 210, 4600, 400, 2, 4, 1, 0);
    makeGrid(fraSafe, QStringLiteral("MSFlexGrid4"), 200, 530, 4600, 1440, 5, 4, 0, 0);

    // Winding table: header grids stand right above their data grids (each data grid lies
    // over the unused second row of its header).
    auto* fraTable =
        makeFrame(canvas_, QStringLiteral("fraTable"), QStringLiteral("线包数据"), 240, 4075, 5570, 6435);
    // Each header and data pair has the same column count (5/5, 4/4, 6/6), and each data grid
    // overlaps its header's tail: 530 against 610, 1995 against 2080, and 2950 against 3020.
    makeGrid(fraTable, QStringLiteral("MSFlexGrid6_0"), 360, 210, 5050, 400, 2, 5, 1, 1);
    makeGrid(fraTable, QStringLiteral("MSFlexGrid1"), 360, 530, 5050, 1170, 4, 5, 0, 0);
    makeGrid(fraTable, QStringLiteral("MSFlexGrid6_2"), 360, 1680, 5050, 400, 2, 4, 1, 0);
    makeGrid(fraTable, QStringLiteral("MSFlexGrid2"), 360, 1995, 5050, 650, 2, 4, 0, 0);
    makeGrid(fraTable, QStringLiteral("MSFlexGrid5"), 360, 2620, 5050, 400, 2, 6, 1, 0);
    makeGrid(fraTable, QStringLiteral("MSFlexGrid3"), 360, 2950, 5050, 3340, 12, 6, 0, 0);
    // Vertical captions beside the three grids.
    const char* sides[] = {"初\n级", "屏\n蔽", "次\n级"};
    // The tops 870, 2050 and 4350 put each caption beside MSFlexGrid1, MSFlexGrid2 and MSFlexGrid3
    // respectively.
    const int sideTops[] = {870, 2050, 4350};
    for (int i = 0; i < 3; ++i) {
        auto* lb = makeLabel(fraTable, QStringLiteral("lblTable_%1").arg(i), QString::fromUtf8(sides[i]), 90,
                             sideTops[i], 240, 480);
        lb->setAlignment(Qt::AlignCenter);
        setTextColor(lb, uikit::kTitleBlue);
    }

    // Electrical schematic.
    auto* fig =
        makeFrame(canvas_, QStringLiteral("Frame1_8"), QStringLiteral("电示意图"), 5935, 4075, 4000, 6435);
    auto* pic1 = new PictureBox(fig);
    pic1->setObjectName(QStringLiteral("Picture1"));
    pic1->setBackColor(uikit::kWhite);
    pic1->setGeometry(twipsRect(45, 240, 3930, 6135));
    // The label sits in the frame's caption line at top 0, sized to its text. It shows a
    // pointing-hand cursor.
    auto* draw = makeLabel(fig, QStringLiteral("lblDrawFrash"), QStringLiteral("电示意图"), 135, 0);
    setTextColor(draw, uikit::kTitleBlue);
    draw->setCursor(Qt::PointingHandCursor);

    // Structure sketch.
    auto* sketch =
        makeFrame(canvas_, QStringLiteral("Frame1_9"), QStringLiteral("结构示意图"), 10100, 4075, 4975, 4650);
    auto* line = makeLabel(sketch, QStringLiteral("lblLine"), QStringLiteral("结构示意图"), 135, 0);
    setTextColor(line, uikit::kTitleBlue);
    line->setCursor(Qt::PointingHandCursor);
    makeLabel(sketch, QStringLiteral("Label1_14"), QStringLiteral("图文件名："), 120, 240, 900, 180);
    // Label1_18 starts empty. Its left, 1095, is 75 twips past the end of Label1_14 (120 + 900).
    makeLabel(sketch, QStringLiteral("Label1_18"), QString(), 1095, 240, 3690, 180);
    auto* pic2 = new PictureBox(sketch);
    pic2->setObjectName(QStringLiteral("Picture2"));
    pic2->setBackColor(uikit::kSysWindowBackground);
    pic2->setBorder(true);
    pic2->setGeometry(twipsRect(60, 480, 4860, 4110));

    // Design note.
    auto* dsc = new RemarkBox(true, canvas_);
    dsc->setObjectName(QStringLiteral("txtDsc"));
    dsc->setGeometry(twipsRect(10100, 9000, 4975, 1500));
    // The start text ends with a CRLF line break.
    dsc->setText(QStringLiteral("(此处输入其它需要说明的内容)\r\n"));
    makeLabel(canvas_, QStringLiteral("Label1_25"), QStringLiteral("备注"), 10155, 8800);
}

void FrmTech::buildMakeSheet() {
    const QString none;
    // Order header of the production sheet (captions at the form's own places).
    auto* frame2 = makeFrame(canvas_, QStringLiteral("Frame2"), none, 240, 1200, 10680, 1185);
    // captionLeft is the caption label's x in twips; locked makes the box read-only.
    struct Box {
        const char* name;
        const char* caption;
        int l, t, w, captionLeft;
        bool locked;
    };
    const Box boxes[] = {
        {"Text1", "订单号", 900, 210, 1760, 240, true},
        {"Text2", "生产数量(只)", 4080, 210, 915, 2970, false},
        {"Text3", "完成时间", 6120, 210, 1155, 5160, false},
        {"Text4", "生产班组", 8340, 210, 2100, 7500, false},
        {"txtMakeModule", "绕制方法", 1080, 750, 1590, 240, false},
        {"txtCoilChange", "交换线包位置", 4080, 750, 915, 2970, true},
        {"txtLSP", "漆包线规格", 6120, 750, 1860, 5160, true},
    };
    for (const Box& b : boxes) {
        // The caption is passed empty so makeBox creates no label. The labels are made below at
        // the positions from the table.
        InputBox* box = makeBox(frame2, QString::fromUtf8(b.name), QString(), none, b.l, b.t, b.w, QString());
        box->setReadOnly(b.locked);
        auto* lb = makeLabel(frame2, QStringLiteral("lbl_") + QString::fromUtf8(b.name),
                             QString::fromUtf8(b.caption), b.captionLeft, b.t);
        // The auto-sized label is re-centred on its box's pixel height. Example: an 18 px box and
        // a 14 px label put the label 2 px below the box top.
        lb->move(lb->x(), box->y() + (box->height() - lb->height()) / 2);
    }
    // Frame1_6 is a vertical rule in the top row. Frame1_1 is a horizontal rule at 585 twips,
    // dividing the two rows of boxes at tops 210 and 750.
    makeRule(frame2, QStringLiteral("Frame1_6"), true, 2800, 120, 30, 465);
    makeRule(frame2, QStringLiteral("Frame1_1"), false, 30, 585, 10620, 30);

    // Winding build table.
    auto* frame4 =
        makeFrame(canvas_, QStringLiteral("Frame4"), QStringLiteral("线包数据"), 240, 2520, 7205, 5850);
    // The header ends at 225 + 405 = 630 twips and MSFlexGrid7 starts at 545. MSFlexGrid8 (6
    // columns) and MSFlexGrid9 get no header grid of their own.
    makeGrid(frame4, QStringLiteral("MSFlexGrid6_3"), 360, 225, 6700, 405, 2, 8, 1, 0);
    makeGrid(frame4, QStringLiteral("MSFlexGrid7"), 360, 545, 6700, 1170, 4, 8, 0, 0);
    makeGrid(frame4, QStringLiteral("MSFlexGrid8"), 360, 1710, 6700, 650, 2, 6, 0, 0);
    makeGrid(frame4, QStringLiteral("MSFlexGrid9"), 360, 2360, 6700, 3340, 12, 8, 0, 0);
    const char* sides[] = {"初\n级", "屏\n蔽", "次\n级"};
    const int sideTops[] = {860, 1840, 3885};
    for (int i = 0; i < 3; ++i) {
        auto* lb = makeLabel(frame4, QStringLiteral("lblFrame4_%1").arg(i), QString::fromUtf8(sides[i]), 90,
                             sideTops[i], 240, 480);
        lb->setAlignment(Qt::AlignCenter);
        setTextColor(lb, uikit::kTitleBlue);
    }
    // These short rules lie in the left 405 twips at 1670 and 2310, near where MSFlexGrid8 and
    // MSFlexGrid9 begin (1710 and 2360), and they separate the side captions.
    makeRule(frame4, QStringLiteral("Frame1_7"), false, 0, 1670, 405, 30);
    makeRule(frame4, QStringLiteral("Frame1_10"), false, 0, 2310, 405, 30);

    // Insulation-layer order.
    auto* frame3 = makeFrame(canvas_, QStringLiteral("Frame3"), QStringLiteral("绝缘层顺序数据"), 7560, 2520,
                             3360, 5850);
    makeGrid(frame3, QStringLiteral("MSFlexGrid6_4"), 120, 210, 3000, 405, 2, 4, 1, 0);
    // MSFlexGrid10 starts at 530 twips, overlapping the header's end at 615, and has 19 rows and
    // the header's 4 columns.
    makeGrid(frame3, QStringLiteral("MSFlexGrid10"), 120, 530, 3000, 5150, 19, 4, 0, 0);

    // Production note.
    auto* make = new RemarkBox(false, canvas_);
    make->setObjectName(QStringLiteral("txtMake"));
    make->setGeometry(twipsRect(240, 8670, 10695, 1395));

    // Lead-out figure area.
    auto* back = new ShapeBox(canvas_);
    back->setObjectName(QStringLiteral("Shape1_0"));
    back->setFill(true, uikit::kWhite);
    back->setBorder(false, 0);
    // Shape1_0 is a white, borderless backdrop for the lead-out figure area.
    back->setGeometry(twipsRect(11040, 1320, 3990, 8775));
    auto* image2 = new PictureBox(canvas_);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setBackColor(uikit::kWhite);
    image2->setBorder(true);
    // Image2 is created after Shape1_0 and so stacks above it. Mouse events pass through Image2 to
    // whatever lies beneath.
    image2->setAttribute(Qt::WA_TransparentForMouseEvents);
    image2->setGeometry(twipsRect(11040, 1290, 3975, 8775));
    auto* image1 = new PictureBox(canvas_);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setBackColor(uikit::kWhite);
    // Image1 is stretched into an inner area of 2100 by 5400 twips inside Image2.
    image1->setStretch(true);
    image1->setGeometry(twipsRect(11820, 2888, 2100, 5400));
    makeLabel(canvas_, QStringLiteral("Label1_0"), QStringLiteral("引出线位置图"), 11140, 1410, 1080, 180);
    auto* viewFrame = new ShapeBox(canvas_);
    viewFrame->setObjectName(QStringLiteral("Shape1_1"));
    viewFrame->setRounded(true);
    viewFrame->setBorder(true, uikit::kGreen);
    // Shape1_1, a rounded green-bordered box, spans x 14390 to 14900 and y 1350 to 1650. Label1_54
    // is placed inside it at (14480, 1410).
    viewFrame->setGeometry(twipsRect(14390, 1350, 510, 300));
    auto* view = makeLabel(canvas_, QStringLiteral("Label1_54"), QStringLiteral("顶视"), 14480, 1410);
    setTextColor(view, uikit::kGreen);

    // The hidden drag proxy and dot-size holder, the floating pick list, and the 34 lead
    // labels and colour dots placed by the lead-out figure.
    auto* shape = makeLabel(canvas_, QStringLiteral("LabelShape"), QStringLiteral("●"), kHiddenLeft, 0);
    shape->hide();
    auto* cbo = new QComboBox(canvas_);
    cbo->setObjectName(QStringLiteral("cboFloat"));
    cbo->setEditable(true);
    // cboFloat is parked at kHiddenLeft instead of being hidden.
    cbo->setGeometry(twipsRect(kHiddenLeft, 0, 1200, 300));
    // This creates 34 pairs, lblDsc_1..34 and lblColor_1..34, for 68 labels, all hidden at
    // kHiddenLeft.
    for (int i = 1; i <= 34; ++i) {
        auto* dsc = makeLabel(canvas_, QStringLiteral("lblDsc_%1").arg(i), QString(), kHiddenLeft, 0);
        dsc->hide();
        auto* dot =
            makeLabel(canvas_, QStringLiteral("lblColor_%1").arg(i), QStringLiteral("●"), kHiddenLeft, 0);
        dot->hide();
    }
}

void FrmTech::buildEmulSheet() {
    auto* overall =
        makeFrame(canvas_, QStringLiteral("Frame5_0"), QStringLiteral("整体数据"), 240, 1320, 14800, 3045);
    // The header ends at 250 + 495 = 745 twips, and MSFlexGrid12 starts at 570, covering the
    // header's tail. Both have 11 columns.
    makeGrid(overall, QStringLiteral("MSFlexGrid6_6"), 195, 250, 14455, 495, 2, 11, 1, 0);
    makeGrid(overall, QStringLiteral("MSFlexGrid12"), 195, 570, 14455, 2265, 6, 11, 0, 0);
    auto* windings =
        makeFrame(canvas_, QStringLiteral("Frame5_1"), QStringLiteral("绕组数据"), 240, 4500, 14800, 5250);
    // MSFlexGrid11 at 585 overlaps the header's end at 750. MSFlexGrid13 has no header of its own
    // and shares the 12-column width of 14290 twips.
    makeGrid(windings, QStringLiteral("MSFlexGrid6_5"), 360, 255, 14290, 495, 2, 12, 1, 0);
    makeGrid(windings, QStringLiteral("MSFlexGrid11"), 360, 585, 14290, 1170, 4, 12, 0, 0);
    makeGrid(windings, QStringLiteral("MSFlexGrid13"), 360, 1745, 14290, 3345, 12, 12, 0, 0);
    // The in-cell editor of the wire-diameter column, parked until a diameter cell takes it.
    auto* txtFloat =
        makeBox(windings, QStringLiteral("txtFloat"), QString(), QString(), kHiddenLeft, 0, 615, QString());
    setLeft(txtFloat, kHiddenLeft);
    // Both note labels are created hidden. Their lefts, 480 and 1035, indent the second line under
    // the first.
    makeLabel(
        canvas_, QStringLiteral("Label1_52"),
        QStringLiteral("说明: 1.空载电压、直流电阻为冷态仿真值，次级额定电压和调整率为热态满负载时仿真值。"),
        480, 9900)
        ->hide();
    makeLabel(
        canvas_, QStringLiteral("Label1_35"),
        QStringLiteral("2.多绕组时，各绕组调整率和电流密度多数情况下不一样；次级每伏匝数为各组平均值。"),
        1035, 10200)
        ->hide();
}

}  // namespace kolvar::app
