/*
 * Builds the order-entry window with a customer panel, an order panel and a query panel, and keeps
 * its boxes in step with the OrderForm owned by OrderBook. Captions, panels, boxes and buttons
 * pass their events through eventFilter. eventFilter turns focus, key and mouse events into
 * OrderBook calls and moves a single floating pick list around. Commands go through run, which
 * refreshes every box from the form afterwards and returns any message left pending in the
 * context. showModal constructs the window, loads it with Form_Load, and runs it only if the book
 * did not close during loading.
 */
#include "orders/ui/FrmIndent.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "base/Fault.h"
#include "engdata/AppContext.h"
#include "shell/CommandGuard.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::orders {

namespace {

using uikit::twipsRect;

// One text box of a panel: the OrderBox it fills, the caption placed to its left, its position in
// twips within the panel, and whether its text is centred.
struct BoxSpec {
    OrderBox box;
    const char* caption;
    int left, top, width;
    bool centred;
};

// Customer panel Picture0 and order panel Picture1, positions in twips within the panel.
constexpr BoxSpec kCustomerSpecs[] = {
    {OrderBox::txtXH, "客户序号", 1080, 240, 855, true},
    {OrderBox::txtCustCode, "客户代码 ", 1080, 600, 3000, false},
    {OrderBox::txtCustomer, "客    户", 1080, 960, 3000, false},
    {OrderBox::txtAddr, "地    址", 1080, 1320, 3000, false},
    {OrderBox::txtLinker, "联 系 人", 1080, 1680, 3015, false},
    {OrderBox::txtPhone, "电    话", 5160, 240, 3015, false},
    {OrderBox::txtFax, "传    真", 5160, 600, 3015, false},
    {OrderBox::txtEURL, "电子信箱", 5160, 960, 3000, false},
    {OrderBox::txtPostCode, "邮政编码", 5160, 1320, 1575, true},
    {OrderBox::txtmPhone, "手    机", 5160, 1680, 3015, false},
};

constexpr BoxSpec kOrderSpecs[] = {
    {OrderBox::txtCusID, "订单序号", 1080, 240, 855, true},
    {OrderBox::txtOrderNum, "订 单 号", 1080, 600, 1875, true},
    {OrderBox::txtNumber, "订货数量(只)", 1380, 960, 1575, true},
    {OrderBox::txtOrderDate, "订货日期", 1080, 1320, 1875, true},
    {OrderBox::txtOverDate, "交货日期", 1080, 1680, 1875, true},
    {OrderBox::txtOverAddr, "交货地点", 1080, 2040, 4455, false},
    {OrderBox::txtUnitPrice, "产品单价(元)", 4320, 240, 1215, true},
    {OrderBox::txtPackType, "包装方式", 4320, 600, 1215, true},
    {OrderBox::txtPackCost, "包装费用(元)", 4320, 960, 1215, true},
    {OrderBox::txtPickUpType, "提货方式", 4320, 1320, 1215, true},
    {OrderBox::txtCarriage, "运输费用(元)", 4320, 1680, 1215, true},
    {OrderBox::txtSubTotal, "产品总价(元)", 6960, 240, 1215, true},
    {OrderBox::txtTotal, "总费用(元)", 6720, 600, 1455, true},
    {OrderBox::txtPayType, "付款方式", 6720, 960, 1455, true},
    {OrderBox::txtAdvance, "客户已付(元)", 6960, 1320, 1215, true},
    {OrderBox::txtArrearage, "未付余款(元)", 6960, 1680, 1215, true},
    {OrderBox::txtRepayDate, "最迟结帐日", 6720, 2040, 1455, true},
};

// One button of a panel: its object name, caption text and position in twips; the height is always
// 360.
struct ButtonSpec {
    const char* name;
    const char* caption;
    int left, top, width;
};

constexpr ButtonSpec kCustomerButtons[] = {
    {"Command15", "首位(&I)", 8400, 240, 1215},         {"Command16", "末位(&E)", 9720, 240, 1215},
    {"Command17", "上一位(&B)", 8400, 660, 1215},       {"Command18", "下一位(&T)", 9720, 660, 1215},
    {"Command5", "新客户(C)", 8400, 1080, 1215},        {"Command13", "删除(&K)", 9720, 1080, 1215},
    {"Command9", "保存客户信息(&S)", 8400, 1620, 2535},
};

constexpr ButtonSpec kOrderButtons[] = {
    {"Command7", "首订单(&F)", 8400, 240, 1215},         {"Command11", "末订单(&L)", 9720, 240, 1215},
    {"Command6", "上一单(&P)", 8400, 645, 1215},         {"Command8", "下一单(&N)", 9720, 645, 1215},
    {"Command12", "新订单(&O)", 8400, 1050, 1215},       {"Command14", "删除(&D)", 9720, 1050, 1215},
    {"Command4", "取数据(&G)", 8400, 1515, 1215},        {"Command2", "总价(&R)", 9720, 1515, 1215},
    {"Command10", "保存订货信息(&A)", 8400, 1980, 2535},
};

// The navigation buttons in the order of NavButton.
constexpr const char* kNavNames[] = {"Command15", "Command17", "Command16", "Command18",
                                     "Command7",  "Command6",  "Command11", "Command8"};

const QColor kHeadingColor(10, 121, 153);

}  // namespace

FrmIndent::FrmIndent(AppContext& ctx, OrderBookHost& host, const DateLocale& dates, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      ctx_(ctx),
      box_(host.messageBox()),
      book_(std::make_unique<OrderBook>(ctx, host, dates)) {
    setObjectName(QStringLiteral("frmIndent"));
    setModal(true);
    setFixedSize(uikit::twipsSize(kWidth, kHeight));
    build();
}

FrmIndent::~FrmIndent() = default;

void FrmIndent::build() {
    int labelNo = 0;
    // Captions are named Label1_0, Label1_1 and so on, in the order they are created. Each label
    // is sized to its text, then placed so its right edge falls on rightEdge. twipsRect only
    // converts the top and the 270-twip height. For example, a 50-pixel label with rightEdge at
    // 100 pixels starts at x = 50.
    auto caption = [&](QWidget* parent, const QString& text, int rightEdge, int top) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QStringLiteral("Label1_%1").arg(labelNo++));
        l->adjustSize();
        const QRect r = twipsRect(0, top, 0, 270);
        l->setGeometry(uikit::twipsToPixels(rightEdge) - l->width(), r.top(), l->width(), r.height());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // This window is installed as the event filter of each caption, panel, box and button, so
        // eventFilter sees their focus, key and mouse events.
        l->installEventFilter(this);
        return l;
    };
    auto panel = [&](const QString& name, const QString& text, int l, int t, int w, int h) {
        auto* p = new uikit::SheetFrame(text, uikit::SheetFrame::Kind::Box, this);
        p->setObjectName(name);
        p->setGeometry(twipsRect(l, t, w, h));
        p->installEventFilter(this);
        return p;
    };
    auto makeBox = [&](QWidget* parent, const BoxSpec& s) {
        auto* b = new QLineEdit(parent);
        // eventFilter and the findChild lookups below match widgets by this object name.
        b->setObjectName(QString::fromUtf8(boxName(s.box)));
        b->setGeometry(twipsRect(s.left, s.top, s.width, 270));
        if (s.centred) b->setAlignment(Qt::AlignCenter);
        // A boxMaxLength of zero or less keeps the QLineEdit default.
        if (boxMaxLength(s.box) > 0) b->setMaxLength(boxMaxLength(s.box));
        if (isNumericBox(s.box) && s.box != OrderBox::txtTotal)
            b->setToolTip(QStringLiteral("输入阿拉伯数字"));
        b->setTextMargins(0, 0, 0, 0);
        b->installEventFilter(this);
        // boxes_ is indexed by the OrderBox value, the same index showForm uses into the form's
        // text array.
        boxes_[static_cast<int>(s.box)] = b;
        caption(parent, QString::fromUtf8(s.caption), s.left - 60, s.top);
        const OrderBox id = s.box;
        // textEdited fires only for the user's own typing, not for setText, so showForm refilling
        // a box never feeds back into userEdit.
        uikit::connectGuarded(box_, b, &QLineEdit::textEdited, this, [this, id](const QString& text) {
            return run([&] { book_->userEdit(id, text.toStdString()); });
        });
        return b;
    };
    auto makeButton = [&](QWidget* parent, const ButtonSpec& s) {
        auto* b = new QPushButton(QString::fromUtf8(s.caption), parent);
        b->setObjectName(QString::fromUtf8(s.name));
        b->setGeometry(twipsRect(s.left, s.top, s.width, 360));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };

    lblFloat_ = new QLabel(this);
    lblFloat_->setObjectName(QStringLiteral("lblFloat"));
    lblName_ = new QLabel(QStringLiteral("变压器订货单"), this);
    lblName_->setObjectName(QStringLiteral("lblName"));
    for (QLabel* l : {lblFloat_, lblName_}) {
        l->setFont(uikit::headingFont());
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, kHeadingColor);
        l->setPalette(pal);
        l->installEventFilter(this);
    }
    lblName_->adjustSize();
    // lblFloat_ starts empty at the heading's top; placeHeading later fills it and sets the two
    // labels side by side.
    lblFloat_->setGeometry(twipsRect(0, 60, 0, 360));
    lblName_->move((width() - lblName_->width()) / 2, uikit::twipsToPixels(60));

    auto* picture0 = panel(QStringLiteral("Picture0"), QStringLiteral("客户信息"), 240, 480, 11160, 2220);
    for (const BoxSpec& s : kCustomerSpecs) makeBox(picture0, s);
    QPushButton* customerButtons[7];
    for (int i = 0; i < 7; ++i) customerButtons[i] = makeButton(picture0, kCustomerButtons[i]);

    // Kept as a member because openPickList moves the pick list into this panel.
    picture1_ = panel(QStringLiteral("Picture1"), QStringLiteral("客户订货信息"), 240, 2820, 11160, 2520);
    for (const BoxSpec& s : kOrderSpecs) makeBox(picture1_, s);
    QPushButton* orderButtons[9];
    for (int i = 0; i < 9; ++i) orderButtons[i] = makeButton(picture1_, kOrderButtons[i]);
    box(OrderBox::txtTotal)->setFont(uikit::formFont(QString::fromUtf8(uikit::kSongTi), 9, true));

    auto* picture2 =
        panel(QStringLiteral("Picture2"), QStringLiteral("客户&订单信息查询"), 240, 5520, 9600, 780);
    caption(picture2, QStringLiteral("类别"), 660, 270);
    cboQuery_ = new QComboBox(picture2);
    cboQuery_->setObjectName(QStringLiteral("cboQuery"));
    cboQuery_->setEditable(false);
    cboQuery_->setGeometry(twipsRect(720, 255, 1455, 300));
    cboQuery_->installEventFilter(this);
    caption(picture2, QStringLiteral("内容"), 2700, 270);
    auto* query = new QLineEdit(picture2);
    query->setObjectName(QStringLiteral("txtQuery"));
    query->setGeometry(twipsRect(2760, 270, 2175, 270));
    query->setMaxLength(boxMaxLength(OrderBox::txtQuery));
    query->installEventFilter(this);
    boxes_[static_cast<int>(OrderBox::txtQuery)] = query;
    uikit::connectGuarded(box_, query, &QLineEdit::textEdited, this, [this](const QString& t) {
        return run([&] { book_->userEdit(OrderBox::txtQuery, t.toStdString()); });
    });
    auto* command1 = makeButton(picture2, {"Command1", "查询(&Q)", 5040, 240, 1215});
    caption(picture2, QStringLiteral("结果"), 6780, 270);
    auto* result = new QLineEdit(picture2);
    result->setObjectName(QStringLiteral("txtQueryResult"));
    result->setGeometry(twipsRect(6840, 270, 2415, 270));
    result->setReadOnly(true);
    result->installEventFilter(this);
    boxes_[static_cast<int>(OrderBox::txtQueryResult)] = result;

    auto* command3 = makeButton(this, {"Command3", "关闭(&X)", 9960, 5760, 1455});

    cboFloat_ = new QComboBox(this);
    cboFloat_->setObjectName(QStringLiteral("cboFloat"));
    cboFloat_->setEditable(true);
    cboFloat_->setInsertPolicy(QComboBox::NoInsert);
    // cboFloat_ is never hidden. It is parked at kHiddenLeft, and hidePickList returns it there.
    // NoInsert keeps typed text out of the item list.
    cboFloat_->setGeometry(twipsRect(uikit::kHiddenLeft, 0, 1215, 300));

    // findChild also searches inside the panels, so these lookups work only after every button
    // exists. A name that is not found leaves a null nav_ entry, which showForm skips.
    for (int i = 0; i < 8; ++i) nav_[i] = findChild<QPushButton*>(QString::fromUtf8(kNavNames[i]));
    // Mouse tracking makes these boxes send MouseMove without a held button, which keeps mMouseX
    // current. findChild is dereferenced directly, so each of these names must have been created
    // above.
    for (const char* b : {"txtOrderDate", "txtOverDate", "txtRepayDate", "txtOverAddr", "txtPackType",
                          "txtPayType", "txtPickUpType"})
        findChild<QLineEdit*>(QString::fromUtf8(b))->setMouseTracking(true);

    // Each bound button hides the pick list before its OrderBook command. run then refreshes the
    // boxes and hands any pending message to the guard.
    auto bind = [this](QPushButton* b, void (OrderBook::*command)()) {
        uikit::connectGuarded(box_, b, &QPushButton::clicked, this, [this, command] {
            return run([&] {
                hidePickList();
                (book_.get()->*command)();
            });
        });
    };
    bind(customerButtons[0], &OrderBook::Command15_Click);
    bind(customerButtons[1], &OrderBook::Command16_Click);
    bind(customerButtons[2], &OrderBook::Command17_Click);
    bind(customerButtons[3], &OrderBook::Command18_Click);
    bind(customerButtons[4], &OrderBook::Command5_Click);
    bind(customerButtons[5], &OrderBook::Command13_Click);
    bind(customerButtons[6], &OrderBook::Command9_Click);
    bind(orderButtons[0], &OrderBook::Command7_Click);
    bind(orderButtons[1], &OrderBook::Command11_Click);
    bind(orderButtons[2], &OrderBook::Command6_Click);
    bind(orderButtons[3], &OrderBook::Command8_Click);
    bind(orderButtons[4], &OrderBook::Command12_Click);
    bind(orderButtons[5], &OrderBook::Command14_Click);
    command4_ = orderButtons[6];  // acts when it receives the focus (eventFilter)
    bind(orderButtons[7], &OrderBook::Command2_Click);
    bind(orderButtons[8], &OrderBook::Command10_Click);
    bind(command1, &OrderBook::Command1_Click);
    connect(command3, &QPushButton::clicked, this, &QDialog::close);
    // The category change goes straight to the book without run, so no boxes are refreshed and no
    // pending message is collected.
    uikit::connectGuarded(box_, cboQuery_, &QComboBox::currentTextChanged, this,
                          [this](const QString& t) { book_->setQueryCategory(t.toStdString()); });
    // activated fires only when the user chooses an item, not on clear or setCurrentIndex. The
    // chosen text goes to the book together with served_, the box the list was opened for.
    uikit::connectGuarded(box_, cboFloat_, &QComboBox::activated, this, [this](int index) {
        return run([&] { book_->cboFloat_Click(served_, cboFloat_->itemText(index).toStdString()); });
    });
}

void FrmIndent::placeHeading() {
    const QString company = QString::fromStdString(book_->companyHeading());
    // An empty company heading leaves the label with its current text, which is empty on the first
    // call.
    if (!company.isEmpty()) lblFloat_->setText(company);
    lblFloat_->adjustSize();
    // Centres the pair. With an 800-pixel window, a 200-pixel company label and a 300-pixel title,
    // left is (800 - 200 - 300) / 2 = 150, and the title follows at 350.
    const int left = (width() - lblFloat_->width() - lblName_->width()) / 2;
    lblFloat_->move(left, lblName_->y());
    lblName_->move(left + lblFloat_->width(), lblName_->y());
}

bool FrmIndent::Form_Load() {
    if (QWidget* owner = parentWidget())
        move(owner->geometry().x() + (owner->width() - width()) / 2,
             owner->geometry().y() + uikit::twipsToPixels(1500));
    placeHeading();
    setWindowTitle(QStringLiteral("Kolvar(E) V4.0 Ostrel科技"));
    runCommandGuarded(box_, [&] {
        const Problem held = book_->Form_Load();
        // A problem returned by Form_Load takes precedence; otherwise any message the load left
        // pending in the context is reported.
        return held ? held : takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
    });
    // Signals are blocked while the list is refilled so that setQueryCategory is not called for
    // each added item. Index -1 then leaves no category chosen.
    cboQuery_->blockSignals(true);
    cboQuery_->clear();
    for (const std::string& item : book_->form().queryItems) cboQuery_->addItem(QString::fromStdString(item));
    cboQuery_->setCurrentIndex(-1);
    cboQuery_->blockSignals(false);
    showForm();
    // The caller runs the window only when this returns true, that is, when the book did not close
    // itself while loading.
    return !book_->closed();
}

void FrmIndent::showModal(AppContext& ctx, OrderBookHost& host, const DateLocale& dates, QWidget* owner) {
    // The window lives on the stack, so it is destroyed when showModal returns, whether or not it
    // was ever shown.
    FrmIndent w(ctx, host, dates, owner);
    if (!w.Form_Load()) return;
    w.exec();
}

Problem FrmIndent::run(const std::function<void()>& command) {
    try {
        command();
    } catch (...) {
        showForm();
        throw;
    }
    showForm();
    return takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
}

void FrmIndent::showForm() {
    showing_ = true;
    const OrderForm& f = book_->form();
    for (int i = 0; i < kOrderBoxCount; ++i) {
        QLineEdit* b = boxes_[i];
        const QString text = QString::fromStdString(f.text[i]);
        // Only boxes whose text changed are rewritten, so an unchanged box keeps its cursor and
        // selection.
        if (b && b->text() != text) {
            const int cursor = b->cursorPosition();
            b->setText(text);
            // setText moves the cursor to the end, so in the focused box the old position is
            // restored, clamped to the new length. For example, a cursor at 7 becomes 4 when the
            // text shrinks to 4 characters.
            if (b->hasFocus()) b->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
        }
    }
    for (int i = 0; i < 8; ++i)
        if (nav_[i]) nav_[i]->setEnabled(f.navEnabled[i]);
    showing_ = false;
}

void FrmIndent::hidePickList() {
    QRect g = cboFloat_->geometry();
    // Only the left edge changes, so the list keeps its size and top for the next openPickList.
    g.moveLeft(uikit::twipsToPixels(uikit::kHiddenLeft));
    cboFloat_->setGeometry(g);
}

void FrmIndent::openPickList(OrderBox b) {
    QLineEdit* target = box(b);
    // served_ tells cboFloat_Click which box a chosen item belongs to.
    served_ = b;
    // All four pick-list boxes sit in Picture1. After reparenting, the target's own x and y place
    // the list over it, one pixel higher.
    cboFloat_->setParent(picture1_);
    cboFloat_->setGeometry(target->x(), target->y() - 1, target->width(), cboFloat_->height());
    cboFloat_->clear();
    std::vector<std::string> items;
    runCommandGuarded(box_, [&] { items = book_->pickListItems(b); });
    for (const std::string& item : items) cboFloat_->addItem(QString::fromStdString(item));
    cboFloat_->setCurrentIndex(-1);
    // The edit text starts as the box's current text, with no item selected.
    cboFloat_->setEditText(target->text());
    // show is needed because a widget becomes invisible when its parent changes. raise puts the
    // list above the box. The focus means the next FocusIn on another watched widget parks the
    // list again.
    cboFloat_->show();
    cboFloat_->raise();
    cboFloat_->setFocus();
}

bool FrmIndent::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Events of objects that are not widgets are passed straight to QDialog.
    if (!w) return QDialog::eventFilter(watched, event);
    const QString name = w->objectName();
    switch (event->type()) {
        case QEvent::FocusIn:
            // Command4 acts when it receives focus, not when clicked. It is wrapped in run so the
            // boxes refresh and the pending message reaches the guard.
            if (w == command4_) {
                runCommandGuarded(box_, [&] {
                    return run([&] {
                        hidePickList();
                        book_->Command4_GotFocus();
                    });
                });
            } else if (w != cboFloat_) {
                hidePickList();
            }
            break;
        case QEvent::KeyPress:
            // In these two boxes any key parks the pick list. Enter or Return goes to the book's
            // KeyPress handler as kKeyEnter and is consumed, so the line edit never sees it.
            if (name == QLatin1String("txtXH") || name == QLatin1String("txtCusID")) {
                hidePickList();
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    runCommandGuarded(box_, [&] {
                        return run([&] {
                            if (name == QLatin1String("txtXH"))
                                book_->txtXH_KeyPress(kKeyEnter);
                            else
                                book_->txtCusID_KeyPress(kKeyEnter);
                        });
                    });
                    return true;
                }
            }
            break;
        case QEvent::MouseMove:
            // Updated on every move over a tracked box; a release below overwrites it from its own
            // event.
            mMouseX = static_cast<int>(static_cast<QMouseEvent*>(event)->position().x());
            break;
        case QEvent::MouseButtonPress:
            // Clicking a caption or a panel parks the pick list as well.
            if (qobject_cast<QLabel*>(w) || qobject_cast<uikit::SheetFrame*>(w)) hidePickList();
            break;
        case QEvent::MouseButtonRelease: {
            const std::string id = name.toStdString();
            for (OrderBox b : {OrderBox::txtOverAddr, OrderBox::txtPackType, OrderBox::txtPayType,
                               OrderBox::txtPickUpType}) {
                if (id != boxName(b)) continue;
                mMouseX = static_cast<int>(static_cast<QMouseEvent*>(event)->position().x());
                // Only a click within 11 pixels of the right edge opens the list.
                if (w->width() - mMouseX > 11) break;
                openPickList(b);
                // Returning true consumes the release once the list is open.
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmIndent::reject() {
    // Esc ends up here. Routing it through close sends it to closeEvent, where QueryUnload can
    // refuse the close.
    close();
}

void FrmIndent::closeEvent(QCloseEvent* event) {
    // The window closes unless QueryUnload returns false.
    bool close = true;
    runCommandGuarded(box_, [&] { close = book_->QueryUnload(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

}  // namespace kolvar::orders
