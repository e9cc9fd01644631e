// The floating pick list across the sheets of the running window: the clicks that park it on the
// other parts' controls, and the production sheet's boxes that the window hands it. What it does
// over the requirement panel alone is tested beside it, in tests/entry/ui.
#include <QComboBox>
#include <QtTest/QTest>
#include <filesystem>

#include "app/kolvar/MainWindowFixture.h"
#include "entry/ui/FloatPickList.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;

namespace {

class PickListTest : public kolvar::test::MainWindowFixture {
protected:
    MainWindow& shown() { return runActive(); }
    static QComboBox* editor(MainWindow& w) { return test::control<QComboBox>(w, "cboFloat"); }
    static bool parked(MainWindow& w) { return uikit::leftOf(editor(w)) == uikit::kHiddenLeft; }
};

}  // namespace

TEST_F(PickListTest, ParkingClicksKeepTheTarget) {
    MainWindow& w = shown();
    test::clickRightEdge(test::box(w, "txtJY"));
    ASSERT_FALSE(parked(w));
    const entry::EditTarget before = test::part<entry::FloatPickList>(w).target();
    QTest::mouseClick(test::control<QWidget>(w, "Picture1"), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_TRUE(parked(w));
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActCtlName, before.mActCtlName);
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActFraName, before.mActFraName);
    EXPECT_EQ(editor(w)->parentWidget(), test::control<QWidget>(w, "fraData"));  // the container stays

    w.runCommand("mnuViewMake");
    test::clickRightEdge(test::box(w, "txtMakeModule"));
    ASSERT_FALSE(parked(w));
    QTest::mouseClick(test::control<QWidget>(w, "MSFlexGrid10"), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, 10));
    EXPECT_TRUE(parked(w));
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActCtlName, "txtMakeModule");
}

TEST_F(PickListTest, OwnLoopsReportADamagedLibraryAndOpenNoList) {
    MainWindow& w = shown();
    w.runCommand("mnuViewMake");
    test::writeBytes(path("Lib/WorkLib.mdb"), "not a database");
    box.clear();
    test::clickRightEdge(test::box(w, "Text4"));
    EXPECT_EQ(box.codes(), std::vector<int>{1381});  // told as no database
    EXPECT_TRUE(parked(w));
    EXPECT_EQ(ctx.LastMessageCode, 0);
    std::filesystem::remove(path("Lib/WorkLib.mdb"));
    test::clickRightEdge(test::box(w, "Text4"));
    EXPECT_EQ(box.codes(), (std::vector<int>{1381, 2005}));
    // A failed library list leaves the editor hidden and unfocused.
    std::filesystem::remove(path("Lib/TechLib.mdb"));
    test::clickRightEdge(test::box(w, "txtFrq"));
    EXPECT_FALSE(editor(w)->isVisible());
    EXPECT_FALSE(editor(w)->hasFocus());
}
