// The window's one command table: every item of the menus and popups (the design popup's wire
// lists included) has its command, a name the window does not have is refused, and a fault
// inside a command is told to the user while the program goes on.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/kolvar/MainWindowFixture.h"
#include "base/Fault.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::Sheet;

using CommandTableTest = kolvar::test::MainWindowFixture;

namespace {

// The command items of a menu and its submenus.
void commandItems(const QMenu& menu, QList<QAction*>& out) {
    for (QAction* a : menu.actions()) {
        if (a->menu())
            commandItems(*a->menu(), out);
        else if (!a->isSeparator())
            out << a;
    }
}

}  // namespace

TEST_F(CommandTableTest, EveryItemOfTheMenusAndPopupsHasItsCommand) {
    MainWindow& w = run();
    // The design popup as a right-button press opens it: its wire lists hold every table of the
    // wire library, the items it added included.
    options::DesignOptionsMenu& design = test::part<options::DesignOptionsMenu>(w);
    ASSERT_FALSE(design.Picture1_MouseDown(2, {}, false));
    ASSERT_GE(design.wireItems(true).size(), 2);
    QList<QAction*> items;
    for (QAction* top : w.menuBar()->actions())
        if (top->menu()) commandItems(*top->menu(), items);
    for (const char* name : {"mnuDsc", "mnuMakeDsc", "mnuSelectStruc", "mnuDesignF", "mnuMarkF", "mnuList"}) {
        QMenu* popup = w.findChild<QMenu*>(QString::fromUtf8(name));
        ASSERT_NE(popup, nullptr) << name;
        commandItems(*popup, items);
    }
    app::CommandTable& table = test::part<app::CommandTable>(w);
    int checked = 0;
    for (QAction* a : items) {
        const QString name = a->objectName();
        EXPECT_TRUE(table.isBound(name)) << name.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 80);
}

TEST_F(CommandTableTest, AnActionNameTheWindowLacksIsRefused) {
    MainWindow& w = run();
    app::CommandTable& table = test::part<app::CommandTable>(w);
    bool ran = false;
    EXPECT_THROW(table.bind(QStringLiteral("mnuFileSaveAss"), [&] { ran = true; }), std::logic_error);
    EXPECT_FALSE(table.isBound(QStringLiteral("mnuFileSaveAss")));
    EXPECT_FALSE(w.runCommand(QStringLiteral("mnuFileSaveAss")));
    EXPECT_FALSE(ran);
}

TEST_F(CommandTableTest, AFaultInsideACommandIsLoggedAndToldAndTheProgramGoesOn) {
    MainWindow& w = run();
    box.clear();
    const DesignRecord before = ctx.Design;
    test::part<app::CommandTable>(w).bind(QStringLiteral("mnuFileSave"), [&] {
        ctx.LastMessageCode = 0;
        raiseFault(FaultKind::DivisionByZero, "the save's test fault");
        ctx.Design.Quantity = 99;  // never reached: the command is abandoned where it stood
    });
    std::ostringstream log;
    std::streambuf* old = std::clog.rdbuf(log.rdbuf());
    w.findChild<QAction*>(QStringLiteral("mnuFileSave"))->trigger();
    std::clog.rdbuf(old);

    ASSERT_EQ(box.codes(), std::vector<int>{1338});
    EXPECT_EQ(box.shown().front().title, " 错误提示");
    EXPECT_NE(box.shown().front().text.find("操作没有完成"), std::string::npos);
    EXPECT_NE(log.str().find("the save's test fault"), std::string::npos) << log.str();
    EXPECT_EQ(ctx.Design.Quantity, before.Quantity);
    // The window goes on: the next command runs as ever.
    EXPECT_TRUE(w.isVisible());
    w.findChild<QAction*>(QStringLiteral("mnuViewMake"))->trigger();
    EXPECT_EQ(w.shownSheet(), Sheet::Make);
}
