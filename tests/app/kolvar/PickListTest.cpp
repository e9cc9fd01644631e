#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include "app/kolvar/MainWindowFixture.h"
#include "entry/ui/FloatPickList.h"
#include "entry/ui/RequirementPanel.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::uikit::InputBox;

namespace {

class PickListTest : public kolvar::test::MainWindowFixture {
protected:
    MainWindow& shown() { return runActive(); }
    static QComboBox* editor(MainWindow& w) { return test::control<QComboBox>(w, "cboFloat"); }

    // A mouse move to x pixels of a box and a click there, as the user does.
    static void clickAt(InputBox* b, int x) {
        const QPoint p(x, b->height() / 2);
        QTest::mouseMove(b, p);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), b->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &move);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, p);
    }
    static void clickRightEdge(InputBox* b) { clickAt(b, b->width() - 3); }
    static bool parked(MainWindow& w) { return uikit::leftOf(editor(w)) == uikit::kHiddenLeft; }
};

}  // namespace

TEST_F(PickListTest, RightEdgeClickOpensTheBoxListOverTheBoxWithTheCaretAtTheEnd) {
    MainWindow& w = shown();
    InputBox* frq = test::box(w, "txtFrq");
    frq->setText(QStringLiteral("50"));
    clickAt(frq, 5);  // left part: the box only takes the caret
    EXPECT_TRUE(parked(w));
    clickRightEdge(frq);
    QComboBox* ed = editor(w);
    EXPECT_FALSE(parked(w));
    EXPECT_EQ(ed->parentWidget(), test::control<QWidget>(w, "fraData"));
    EXPECT_EQ(ed->geometry().left(), frq->geometry().left());
    EXPECT_EQ(ed->geometry().width(), frq->geometry().width());
    EXPECT_EQ(ed->geometry().top(), frq->geometry().top() - 1);
    EXPECT_GT(ed->count(), 0);
    EXPECT_EQ(ed->currentText(), QStringLiteral("50"));
    EXPECT_TRUE(ed->hasFocus());
    EXPECT_EQ(ed->lineEdit()->cursorPosition(), 2);
    EXPECT_FALSE(ed->lineEdit()->hasSelectedText());
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActCtlName, "txtFrq");
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActFraName, "fraData");
}

TEST_F(PickListTest, OpeningOverAnotherBoxNeverWritesItsTextIntoTheFirst) {
    MainWindow& w = shown();
    test::box(w, "txtB")->setText(QStringLiteral("1.2"));
    test::box(w, "txtLenE")->setEnabled(true);
    test::box(w, "txtLenE")->setText(QStringLiteral("60"));
    clickRightEdge(test::box(w, "txtB"));
    clickRightEdge(test::box(w, "txtLenE"));
    EXPECT_EQ(test::box(w, "txtB")->text(), QStringLiteral("1.2"));
    EXPECT_EQ(test::box(w, "txtLenE")->text(), QStringLiteral("60"));
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActCtlName, "txtLenE");
    // A typed character reaches the box edited now.
    QTest::keyClick(editor(w), Qt::Key_5);
    EXPECT_EQ(test::box(w, "txtLenE")->text(), QStringLiteral("605"));
    EXPECT_EQ(test::box(w, "txtB")->text(), QStringLiteral("1.2"));
}

TEST_F(PickListTest, EnterParksAndKeepsTheFocusSoTypingStillReachesTheBox) {
    MainWindow& w = shown();
    InputBox* bio = test::box(w, "txtBio");
    bio->setText(QStringLiteral("2"));
    clickRightEdge(bio);
    QComboBox* ed = editor(w);
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_TRUE(parked(w));
    EXPECT_TRUE(ed->hasFocus());
    EXPECT_EQ(bio->text(), QStringLiteral("2"));
    QTest::keyClick(ed, Qt::Key_6);
    EXPECT_EQ(bio->text(), QStringLiteral("26"));
    // Enter in the box now opens its own list again, in view.
    bio->setFocus();
    EXPECT_TRUE(parked(w));
    QTest::keyClick(bio, Qt::Key_Return);
    EXPECT_FALSE(parked(w));
    EXPECT_TRUE(ed->hasFocus());
    // Enter in a box without a list changes nothing.
    const QString number = test::box(w, "txtNumber")->text();
    const entry::EditTarget before = test::part<entry::FloatPickList>(w).target();
    test::box(w, "txtNumber")->setFocus();
    QTest::keyClick(test::box(w, "txtNumber"), Qt::Key_Return);
    EXPECT_EQ(test::box(w, "txtNumber")->text(), number);
    EXPECT_TRUE(test::box(w, "txtNumber")->hasFocus());
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActCtlName, before.mActCtlName);
}

TEST_F(PickListTest, ParkingClicksKeepTheTarget) {
    MainWindow& w = shown();
    clickRightEdge(test::box(w, "txtJY"));
    ASSERT_FALSE(parked(w));
    const entry::EditTarget before = test::part<entry::FloatPickList>(w).target();
    QTest::mouseClick(test::control<QWidget>(w, "Picture1"), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_TRUE(parked(w));
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActCtlName, before.mActCtlName);
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActFraName, before.mActFraName);
    EXPECT_EQ(editor(w)->parentWidget(), test::control<QWidget>(w, "fraData"));  // the container stays

    w.runCommand("mnuViewMake");
    clickRightEdge(test::box(w, "txtMakeModule"));
    ASSERT_FALSE(parked(w));
    QTest::mouseClick(test::control<QWidget>(w, "MSFlexGrid10"), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, 10));
    EXPECT_TRUE(parked(w));
    EXPECT_EQ(test::part<entry::FloatPickList>(w).target().mActCtlName, "txtMakeModule");
}

TEST_F(PickListTest, StackThicknessOpensWithoutTheFocusAndOpeningTheDropDownDoesNotPark) {
    MainWindow& w = shown();
    test::box(w, "txtIrSpecE")->setText(QString());
    clickRightEdge(test::box(w, "txtIrWidthE"));
    QComboBox* ed = editor(w);
    EXPECT_FALSE(parked(w));
    EXPECT_FALSE(ed->hasFocus());
    EXPECT_EQ(ed->count(), 0);  // no core size: no thicknesses

    clickRightEdge(test::box(w, "txtStrucE"));
    ASSERT_EQ(ed->count(), 3);
    ed->showPopup();
    QApplication::processEvents();
    EXPECT_FALSE(parked(w));
    ed->hidePopup();
}

TEST_F(PickListTest, APickRunsTheCommitPathOnly) {
    MainWindow& w = shown();
    clickRightEdge(test::box(w, "txtIrLib"));
    QComboBox* ed = editor(w);
    ASSERT_EQ(ed->count(), 5);
    const std::string before = test::box(w, "txtIrLib")->text().toStdString();
    ed->setCurrentIndex(3);
    emit ed->activated(3);
    EXPECT_EQ(test::box(w, "txtIrLib")->text(), QStringLiteral("H50"));
    EXPECT_EQ(ctx.Design.CoreMaterial, "H50");
    // Typing does not reach the core-material box.
    QTest::keyClick(ed, Qt::Key_X);
    EXPECT_EQ(test::box(w, "txtIrLib")->text(), QStringLiteral("H50"));
    (void)before;
}

TEST_F(PickListTest, OwnLoopsReportADamagedLibraryAndOpenNoList) {
    MainWindow& w = shown();
    w.runCommand("mnuViewMake");
    test::writeBytes(path("Lib/WorkLib.mdb"), "not a database");
    box.clear();
    clickRightEdge(test::box(w, "Text4"));
    EXPECT_EQ(box.codes(), std::vector<int>{1315});
    EXPECT_TRUE(parked(w));
    EXPECT_EQ(ctx.LastMessageCode, 0);
    std::filesystem::remove(path("Lib/WorkLib.mdb"));
    clickRightEdge(test::box(w, "Text4"));
    EXPECT_EQ(box.codes(), (std::vector<int>{1315, 2005}));
    // A failed library list leaves the editor hidden and unfocused.
    std::filesystem::remove(path("Lib/TechLib.mdb"));
    clickRightEdge(test::box(w, "txtFrq"));
    EXPECT_FALSE(editor(w)->isVisible());
    EXPECT_FALSE(editor(w)->hasFocus());
}
