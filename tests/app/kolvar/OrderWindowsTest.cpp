// The order book and the cost report opened from the main window: F3, F4 and the toolbar keys,
// the hand-over of a saved order to the main window, and the order book's pick list.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>

#include "app/kolvar/MainWindowFixture.h"
#include "db/Database.h"
#include "orders/ui/FrmCostSum.h"
#include "orders/ui/FrmIndent.h"
#include "uikit/Twips.h"
#include "uikit/ui/QtDateLocale.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::orders::FrmCostSum;
using kolvar::orders::FrmIndent;
using kolvar::orders::OrderBox;

using OrderWindowsTest = kolvar::test::MainWindowFixture;

namespace {

// Runs `inside` on the modal window that `open` shows, then closes it; the window's object
// name, or "" when none was shown.
QString whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside) {
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return;
        shown = m->objectName();
        inside(m);
        m->close();
    });
    open();
    return shown;
}

void click(QWidget* parent, const char* name) {
    auto* b = test::control<QPushButton>(*parent, QString::fromUtf8(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

void type(QWidget* parent, const char* name, const QString& text) {
    auto* b = test::control<QLineEdit>(*parent, QString::fromUtf8(name));
    ASSERT_NE(b, nullptr) << name;
    b->selectAll();
    QTest::keyClicks(b, text);
}

}  // namespace

TEST_F(OrderWindowsTest, KeysAndToolbarOpenTheWindows) {
    MainWindow& w = run();
    auto noop = [](QWidget*) {};
    // A key reaches the main window while it is the active window.
    auto press = [&](Qt::Key key) {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
        return whileModal([&] { QTest::keyClick(test::box(w, "txtCtm"), key); }, noop);
    };
    EXPECT_EQ(press(Qt::Key_F3), "frmIndent");
    EXPECT_EQ(whileModal([&] { test::toolButton(w, QStringLiteral("订单"))->trigger(); }, noop), "frmIndent");
    EXPECT_EQ(press(Qt::Key_F4), "frmCostSum");
    EXPECT_EQ(whileModal([&] { test::toolButton(w, QStringLiteral("成本"))->trigger(); }, noop),
              "frmCostSum");
    EXPECT_TRUE(box.shown().empty()) << codesText();
}

TEST_F(OrderWindowsTest, SaveOrderWritesTheMainWindowAndTheDesign) {
    MainWindow& w = run();
    ctx.Design.CustomerByName = 1;
    const QString shown =
        whileModal([&] { w.runCommand(QStringLiteral("mnuTaskIndent")); },
                   [&](QWidget* m) {
                       type(m, "txtOverDate", QStringLiteral("2026-03-15"));
                       type(m, "txtNumber", QStringLiteral("120"));
                       type(m, "txtNumber", QStringLiteral("12x"));  // cleared: not a number
                       EXPECT_EQ(test::control<QLineEdit>(*m, "txtNumber")->text(), "");
                       type(m, "txtNumber", QStringLiteral("120"));
                       type(m, "txtOrderNum", QStringLiteral("SO-77"));
                       click(m, "Command10");
                   });
    EXPECT_EQ(shown, "frmIndent");
    EXPECT_EQ(test::box(w, "Text2")->text(), "120");
    EXPECT_EQ(test::box(w, "Text3")->text(), uikit::QtDateLocale().shortText({2026, 3, 15}).c_str());
    EXPECT_EQ(test::box(w, "txtCtm")->text(), QStringLiteral("示例电子有限公司"));
    EXPECT_EQ(ctx.Design.CustomerName, "示例电子有限公司");
    EXPECT_EQ(ctx.Design.OrderNo, "SO-77");
    EXPECT_EQ(ctx.Design.Quantity, 120);
    EXPECT_EQ(ctx.Design.FinishDate, serialFromDate({2026, 3, 15}));
    EXPECT_TRUE(box.shown().empty()) << codesText();  // saved: no close question
}

TEST_F(OrderWindowsTest, PickListOpensAtTheRightEdgeAndCopiesOnlyAChosenItem) {
    MainWindow& w = run();
    whileModal([&] { w.runCommand(QStringLiteral("mnuTaskIndent")); },
               [&](QWidget* m) {
                   auto* f = static_cast<FrmIndent*>(m);
                   QLineEdit* payType = f->box(OrderBox::txtPayType);
                   QComboBox* list = f->pickList();
                   const int hidden = uikit::twipsToPixels(uikit::kHiddenLeft);
                   ASSERT_EQ(list->x(), hidden);
                   // 12 pixels from the right edge: nothing.
                   QTest::mouseClick(payType, Qt::LeftButton, {}, QPoint(payType->width() - 12, 5));
                   EXPECT_EQ(list->x(), hidden);
                   // 11 pixels: the list opens over the box with the table's items.
                   QTest::mouseClick(payType, Qt::LeftButton, {}, QPoint(payType->width() - 11, 5));
                   EXPECT_EQ(list->x(), payType->x());
                   EXPECT_EQ(list->parentWidget()->objectName(), "Picture1");
                   ASSERT_EQ(list->count(), 5);
                   EXPECT_EQ(list->itemText(1), QStringLiteral("月结"));
                   const QString before = payType->text();
                   // Typing a text of one's own copies nothing.
                   list->setEditText(QStringLiteral("赊账"));
                   EXPECT_EQ(payType->text(), before);
                   // Choosing an item copies it.
                   list->activated(3);
                   EXPECT_EQ(payType->text(), QStringLiteral("预付款"));
                   // The list hides when another box takes the focus.
                   f->box(OrderBox::txtNumber)->setFocus();
                   QApplication::processEvents();
                   EXPECT_EQ(list->x(), hidden);
                   // The choice is an edit: closing asks the unsaved-data question (answer yes).
                   box.answer(MessageAnswer::Yes);
               });
    EXPECT_EQ(box.codes(), std::vector<int>{1080});
}

TEST_F(OrderWindowsTest, CostReportCalculatesInItsBoxes) {
    MainWindow& w = run();
    ctx.Design.CoreFamily = 1;
    ctx.Design.BobbinStruc = 1;
    ctx.Design.IronLib = "EIIronLib.Mdb";
    ctx.Design.CoreSpec = "EI48";
    ctx.Design.StackThick = 20;
    ctx.Design.CoreWeight = 0.5f;
    ctx.Design.OutPower = 10;
    const bool dirty = ctx.designDirty();
    whileModal([&] { w.runCommand(QStringLiteral("mnuViewCost")); },
               [&](QWidget* m) {
                   auto* f = static_cast<FrmCostSum*>(m);
                   EXPECT_EQ(f->cell(3, 17)->text(), "11.4");
                   EXPECT_EQ(f->summary(1)->text(), "");
                   click(m, "Command1");
                   EXPECT_EQ(f->cell(4, 17)->text(), "5.7");  // 0.5 kg at 11.4
                   EXPECT_FALSE(f->summary(1)->text().isEmpty());
                   EXPECT_FALSE(f->summary(8)->text().isEmpty());
               });
    // Taking the library's price at the opening is the program's own step, and the calculation
    // took the price shown: the design is not marked.
    EXPECT_EQ(ctx.designDirty(), dirty);
    EXPECT_EQ(ctx.Design.CorePrice, Currency::fromDouble(11.4));
}

TEST_F(OrderWindowsTest, AnOrderBookHeldElsewhereIsNotShown) {
    MainWindow& w = run();
    ctx.LibraryBusyTimeoutMs = 50;  // the held library is given up without the program's wait
    db::Database holder = db::Database::openExclusive(path("Lib/OrderLib.mdb"));
    const QString shown = whileModal([&] { w.runCommand(QStringLiteral("mnuTaskIndent")); }, [](QWidget*) {});
    EXPECT_EQ(shown, "");
    ASSERT_EQ(box.codes(), std::vector<int>{3356});
    EXPECT_EQ(box.shown()[0].text,
              "错误代码：3356\r\n\r\n数据库文件已被其他用户或程序以独占方式打开，暂时无法使用。");
    EXPECT_EQ(box.shown()[0].title, "操作错误提示");
    EXPECT_TRUE(w.isVisible());
}

// An order book or core library that is there but cannot be used is told by its cause at F3 and
// F4, with the file named under the text: the order book is not shown, the cost report opens
// unfilled.
TEST_F(OrderWindowsTest, F3AndF4TellALibraryThatCannotBeUsedByItsCause) {
    namespace fs = std::filesystem;
    MainWindow& w = run();
    ctx.Design.CoreFamily = 1;
    ctx.Design.BobbinStruc = 1;
    ctx.Design.IronLib = "EIIronLib.Mdb";
    ctx.Design.CoreSpec = "EI48";
    ctx.Design.StackThick = 20;
    auto press = [&](Qt::Key key) {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, test::kHangGuardMs));
        QTest::keyClick(test::box(w, "txtCtm"), key);
    };
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };

    const std::string orders = path("Lib/OrderLib.mdb");
    fs::rename(orders, orders + ".aside");
    test::writeBytes(orders, "订单\n");
    press(Qt::Key_F3);
    ASSERT_EQ(box.codes(), std::vector<int>{1381});
    EXPECT_TRUE(endsWith(box.shown()[0].text, "\r\n\r\nLib 文件夹中的 OrderLib.mdb")) << box.shown()[0].text;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    box.clear();
    const std::string core = path("Lib/EIIronLib.mdb");
    fs::rename(core, core + ".aside");
    fs::create_directory(core);
    QString price = "-";
    const QString shown =
        whileModal([&] { press(Qt::Key_F4); },
                   [&](QWidget* m) { price = static_cast<FrmCostSum*>(m)->cell(3, 17)->text(); });
    EXPECT_EQ(shown, "frmCostSum");
    EXPECT_EQ(price, "");
    ASSERT_EQ(box.codes(), std::vector<int>{1382});
    EXPECT_TRUE(endsWith(box.shown()[0].text, "\r\n\r\nLib 文件夹中的 EIIronLib.mdb")) << box.shown()[0].text;
    fs::remove(core);
    fs::rename(core + ".aside", core);
    fs::remove(orders);
    fs::rename(orders + ".aside", orders);
}
