// The floating pick list over the requirement panel's boxes and safety grid, with the panel and
// the list built alone: where a click or Enter opens it, what it lists, where the focus goes,
// what parks it, and the paths that carry a pick or a keystroke into the box it edits.
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include "entry/ui/EntryPartsFixture.h"  // tests/entry
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::test {
namespace {

using entry::InputBox;

class PickListOverBoxes : public EntryParts {
protected:
    uikit::InputBox* input(InputBox which) { return panel().box(which); }
};

TEST_F(PickListOverBoxes, RightEdgeClickOpensTheBoxListOverTheBoxWithTheCaretAtTheEnd) {
    shownPanel();
    uikit::InputBox* frq = input(InputBox::Frequency);
    frq->setText(QStringLiteral("50"));
    clickBoxAt(frq, 5);  // left part: the box only takes the caret
    EXPECT_TRUE(parked());
    clickRightEdge(frq);
    QComboBox* ed = editor();
    EXPECT_FALSE(parked());
    EXPECT_EQ(ed->parentWidget(), control<QWidget>(panel(), "fraData"));
    EXPECT_EQ(ed->geometry().left(), frq->geometry().left());
    EXPECT_EQ(ed->geometry().width(), frq->geometry().width());
    EXPECT_EQ(ed->geometry().top(), frq->geometry().top() - 1);
    EXPECT_GT(ed->count(), 0);
    EXPECT_EQ(ed->currentText(), QStringLiteral("50"));
    EXPECT_TRUE(ed->hasFocus());
    EXPECT_EQ(ed->lineEdit()->cursorPosition(), 2);
    EXPECT_FALSE(ed->lineEdit()->hasSelectedText());
    EXPECT_EQ(pickList().target().mActCtlName, "txtFrq");
    EXPECT_EQ(pickList().target().mActFraName, "fraData");
}

TEST_F(PickListOverBoxes, OpeningOverAnotherBoxNeverWritesItsTextIntoTheFirst) {
    shownPanel();
    uikit::InputBox* flux = input(InputBox::FluxDensity);
    uikit::InputBox* length = input(InputBox::LengthLimit);
    flux->setText(QStringLiteral("1.2"));
    length->setEnabled(true);
    length->setText(QStringLiteral("60"));
    clickRightEdge(flux);
    clickRightEdge(length);
    EXPECT_EQ(flux->text(), QStringLiteral("1.2"));
    EXPECT_EQ(length->text(), QStringLiteral("60"));
    EXPECT_EQ(pickList().target().mActCtlName, "txtLenE");
    // A typed character reaches the box edited now.
    QTest::keyClick(editor(), Qt::Key_5);
    EXPECT_EQ(length->text(), QStringLiteral("605"));
    EXPECT_EQ(flux->text(), QStringLiteral("1.2"));
}

TEST_F(PickListOverBoxes, EnterParksAndKeepsTheFocusSoTypingStillReachesTheBox) {
    shownPanel();
    uikit::InputBox* bio = input(InputBox::Regulation);
    bio->setText(QStringLiteral("2"));
    clickRightEdge(bio);
    QComboBox* ed = editor();
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_TRUE(parked());
    EXPECT_TRUE(ed->hasFocus());
    EXPECT_EQ(bio->text(), QStringLiteral("2"));
    QTest::keyClick(ed, Qt::Key_6);
    EXPECT_EQ(bio->text(), QStringLiteral("26"));
    // Enter in the box now opens its own list again, in view.
    bio->setFocus();
    EXPECT_TRUE(parked());
    QTest::keyClick(bio, Qt::Key_Return);
    EXPECT_FALSE(parked());
    EXPECT_TRUE(ed->hasFocus());
    // Enter in a box without a list changes nothing.
    uikit::InputBox* orderNo = input(InputBox::OrderNo);
    const QString number = orderNo->text();
    const entry::EditTarget before = pickList().target();
    orderNo->setFocus();
    QTest::keyClick(orderNo, Qt::Key_Return);
    EXPECT_EQ(orderNo->text(), number);
    EXPECT_TRUE(orderNo->hasFocus());
    EXPECT_EQ(pickList().target().mActCtlName, before.mActCtlName);
}

TEST_F(PickListOverBoxes, StackThicknessOpensWithoutTheFocusAndOpeningTheDropDownDoesNotPark) {
    shownPanel();
    input(InputBox::CoreSize)->setText(QString());
    clickRightEdge(input(InputBox::StackThickness));
    QComboBox* ed = editor();
    EXPECT_FALSE(parked());
    EXPECT_FALSE(ed->hasFocus());
    EXPECT_EQ(ed->count(), 0);  // no core size: no thicknesses

    clickRightEdge(input(InputBox::Structure));
    ASSERT_EQ(ed->count(), 3);
    ed->showPopup();
    QApplication::processEvents();
    EXPECT_FALSE(parked());
    ed->hidePopup();
}

TEST_F(PickListOverBoxes, APickRunsTheCommitPathOnly) {
    shownPanel();
    uikit::InputBox* material = input(InputBox::CoreMaterial);
    clickRightEdge(material);
    QComboBox* ed = editor();
    ASSERT_EQ(ed->count(), 5);
    ed->setCurrentIndex(3);
    emit ed->activated(3);
    EXPECT_EQ(material->text(), QStringLiteral("H50"));
    EXPECT_EQ(ctx.Design.CoreMaterial, "H50");
    // Typing does not reach the core-material box.
    QTest::keyClick(ed, Qt::Key_X);
    EXPECT_EQ(material->text(), QStringLiteral("H50"));
}

TEST_F(PickListOverBoxes, SafetySubjectListsAndTheDamagedLibrary) {
    uikit::FlexGrid* safety = shownPanel().safetyGrid();
    safety->setTextMatrix(2, 2, QString());
    safety->setTextMatrix(2, 3, QString());
    clickCell(safety, 2, 3);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_FALSE(editor()->hasFocus());
    EXPECT_EQ(pickList().target().mActFraName, "fraSafe");
    clickCell(safety, 2, 2);  // the subjects
    EXPECT_TRUE(editor()->isVisible());
    ASSERT_GT(editor()->count(), 0);
    editor()->setCurrentIndex(0);
    emit editor()->activated(0);
    EXPECT_FALSE(safety->TextMatrix(2, 2).isEmpty());
    clickCell(safety, 2, 3);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_GT(editor()->count(), 0);
    // An unreadable library: 1315 and no list.
    writeBytes(path("Lib/TechLib.mdb"), "broken");
    box.clear();
    clickCell(safety, 2, 3);
    EXPECT_EQ(box.codes(), std::vector<int>{1315});
}

// What the user types after a click on a safety cell goes into the cell, whether the cell was
// empty or held a text: the list opened over it takes the keys, as over a winding cell.
TEST_F(PickListOverBoxes, KeysTypedAfterAClickOnASafetyCellGoIntoTheCell) {
    uikit::FlexGrid* safety = shownPanel().safetyGrid();
    struct Case {
        int row, col;
        QString before, typed, after;
    };
    const Case cases[] = {
        {0, 2, QString(), QStringLiteral("abc"), QStringLiteral("abc")},  // an empty subject
        {4, 1, QString(), QStringLiteral("pot"), QStringLiteral("pot")},  // an empty packing
        {3, 2, QStringLiteral("耐压"), QStringLiteral("xy"), QStringLiteral("耐压xy")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row * 10 + k.col);
        safety->setTextMatrix(k.row, k.col, k.before);
        clickCell(safety, k.row, k.col);
        QTest::keyClicks(nullptr, k.typed);  // at the keyboard: to whatever holds the focus
        EXPECT_EQ(safety->TextMatrix(k.row, k.col), k.after);
        EXPECT_EQ(pickList().target().mActCtlName, "MSFlexGrid4");
    }
}

}  // namespace
}  // namespace kolvar::test
