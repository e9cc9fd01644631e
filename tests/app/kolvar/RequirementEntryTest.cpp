// The requirement entry as the user meets it in the whole window: winding rows typed through
// the pick list and checked before a design, boxes that show a number the program writes from
// its start, the order-number box under typing, a refused family switch, the width of the
// pick list's drop-down and a missing WorkLib.mdb.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <filesystem>

#include "app/kolvar/DesignFileCommands.h"
#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowInputs.h"
#include "shell/DesignFile.h"
#include "shell/MessageIds.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::entry::InputBox;
using kolvar::entry::InputGrid;
using kolvar::uikit::FlexGrid;

namespace {

class RequirementEntry : public kolvar::test::MainWindowFixture {
protected:
    MainWindow& shown() { return runForTyping(folder); }
    // A cell typed as the user does: a click opens the pick list over it, the keys go into the
    // list's edit line, Return puts the list away.
    static void typeCell(MainWindow& w, const char* grid, int row, int col, const QString& text) {
        test::typeCell(w, test::grid(w, QString::fromUtf8(grid)), row, col, text);
    }
    static void typeRow(MainWindow& w, const char* grid, int row, const QStringList& cells) {
        const int cols[] = {0, 2, 4, 5};
        for (int k = 0; k < cells.size(); ++k)
            if (!cells.at(k).isEmpty()) typeCell(w, grid, row, cols[k], cells.at(k));
    }
    // The boxes of a 220 V requirement that the automatic design takes.
    void fillBoxes(MainWindow& w) {
        app::WindowInputs& in = test::part<app::WindowInputs>(w);
        const std::pair<InputBox, const char*> boxes[] = {
            {InputBox::Regulation, "12"},      {InputBox::Frequency, "50"},
            {InputBox::NoLoadCurrent, "60"},   {InputBox::FluxDensity, "1.45"},
            {InputBox::Structure, "工字型"},   {InputBox::CoreMaterial, "DW36050"},
            {InputBox::BobbinMaterial, "PBT"}, {InputBox::LeadMode, "焊针"}};
        for (const auto& [name, text] : boxes) in.setBoxText(name, text);
    }
    static void emptyWindingGrids(MainWindow& w) {
        // The pick list gives up the focus first, as a user leaves it before the grids are emptied.
        test::box(w, "txtCtm")->setFocus();
        for (const char* name : {"MSFlexGrid1", "MSFlexGrid3"}) {
            FlexGrid* g = test::grid(w, QString::fromUtf8(name));
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(r, c, QString());
        }
    }
    void f5(MainWindow& w) { QTest::keyClick(test::box(w, "txtCtm"), Qt::Key_F5); }
    // The box shows its text from the first character on.
    static void expectStartShown(uikit::InputBox* b) {
        b->repaint();
        EXPECT_EQ(b->cursorPosition(), 0) << b->text().toStdString();
        EXPECT_EQ(b->cursorPositionAt(QPoint(b->contentsRect().left() + 3, b->height() / 2)), 0)
            << b->text().toStdString();
    }

    kolvar::test::TempDir folder;
};

}  // namespace

TEST_F(RequirementEntry, EveryFilledWindingRowIsCheckedBeforeTheDesignRuns) {
    MainWindow& w = shown();
    fillBoxes(w);
    struct Case {
        const char* what;
        const char* grid;
        int row;
        QStringList cells;  // start number, end number, voltage, current
    };
    const Case cases[] = {
        {"after an empty row", "MSFlexGrid3", 2, {"5", "6", "6.3", "0.5"}},
        {"voltage abc", "MSFlexGrid3", 1, {"5", "6", "abc", "0.5"}},
        {"negative voltage", "MSFlexGrid3", 1, {"5", "6", "-6", "0.5"}},
        {"no end number", "MSFlexGrid3", 1, {"5", "", "6.3", "0.5"}},
        {"primary without voltage", "MSFlexGrid1", 1, {"5", "6", ""}},
    };
    for (const Case& c : cases) {
        emptyWindingGrids(w);
        typeRow(w, "MSFlexGrid1", 0, {"1", "2", "220"});
        typeRow(w, "MSFlexGrid3", 0, {"3", "4", "12", "2"});
        typeRow(w, c.grid, c.row, c.cells);
        box.clear();
        ctx.clearDesignMark();
        f5(w);
        EXPECT_EQ(box.codes(), std::vector<int>{msg::WindingRowInvalid}) << c.what;
        if (!box.shown().empty()) {
            EXPECT_EQ(box.shown()[0].title, " 数据输入错误");
        }
        EXPECT_FALSE(ctx.designDirty()) << c.what;  // no design ran
    }
    // Filled in full, the second winding is in the output power.
    emptyWindingGrids(w);
    typeRow(w, "MSFlexGrid1", 0, {"1", "2", "220"});
    typeRow(w, "MSFlexGrid3", 0, {"3", "4", "12", "2"});
    typeRow(w, "MSFlexGrid3", 1, {"5", "6", "6.3", "0.5"});
    box.clear();
    f5(w);
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_NEAR(ctx.Design.OutPower, 27.15f, 0.011f);  // 12 V x 2 A + 6.3 V x 0.5 A
    EXPECT_GT(ctx.Design.SecondaryTable(1, DesignCol::SecTurns), 0.0f);
}

TEST_F(RequirementEntry, ANumberTheProgramWritesShowsFromItsStartAfterTheUserTypedInTheBox) {
    MainWindow& w = shown();
    fillBoxes(w);
    typeRow(w, "MSFlexGrid1", 0, {"1", "2", "220"});
    typeRow(w, "MSFlexGrid3", 0, {"3", "4", "12", "2"});
    uikit::InputBox* bio = test::box(w, "txtBio");
    // The user types in the box itself and leaves the caret at the end; F5 writes the
    // regulation the design reached.
    auto typeAtEnd = [&](const QString& keys) {
        QTest::mouseClick(bio, Qt::LeftButton, Qt::NoModifier, QPoint(4, bio->height() / 2));
        QTest::keyClick(bio, Qt::Key_End);
        QTest::keyClicks(bio, keys);
    };
    QTest::mouseClick(bio, Qt::LeftButton, Qt::NoModifier, QPoint(4, bio->height() / 2));
    bio->selectAll();
    QTest::keyClicks(bio, QStringLiteral("11"));
    f5(w);
    ASSERT_EQ(box.codes(), std::vector<int>{});
    const QString reached = bio->text();
    ASSERT_GT(reached.size(), 4) << reached.toStdString();
    expectStartShown(bio);
    // Typed in again (a digit added and taken back), F5 once more.
    typeAtEnd(QStringLiteral("5"));
    QTest::keyClick(bio, Qt::Key_Backspace);
    f5(w);
    ASSERT_EQ(box.codes(), std::vector<int>{});
    expectStartShown(bio);

    // A design whose regulation the box holds already, opened after the user typed in the box.
    ctx.Design.RegulTarget = 8.891194f;
    const std::string file = folder.str() + "/reg.Vqd";
    ASSERT_EQ(writeDesignFile(file, ctx.Design), FileSave::Written);
    QTest::mouseClick(bio, Qt::LeftButton, Qt::NoModifier, QPoint(4, bio->height() / 2));
    bio->selectAll();
    QTest::keyClicks(bio, QStringLiteral("8.891194"));
    ctx.clearDesignMark();
    dialogs.answerOpen(file);
    // The regulation typed is not the one the design was made for: its results go, and Open
    // asks whether to save the design so changed (answered No).
    box.answer(MessageAnswer::No);
    w.runCommand("mnuFileOpen");
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, std::string(catalogText(msg::SaveQuestion)));
    EXPECT_EQ(bio->text(), QStringLiteral("8.891194"));
    expectStartShown(bio);
}

TEST_F(RequirementEntry, TypingInTheOrderNumberKeepsWhatIsTyped) {
    MainWindow& w = shown();
    uikit::InputBox* number = test::box(w, "txtNumber");
    struct Case {
        QString typed, shown;
        std::string kept;
    };
    const Case cases[] = {
        {QStringLiteral("ABC DEF"), QStringLiteral("ABC DEF"), "ABC DEF"},
        {QStringLiteral("2026 001"), QStringLiteral("2026 001"), "2026 001"},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), QStringLiteral("ABCDEFGHIJKLMNOPQR"), "ABCDEFGHIJKLMNOPQR"},
        {QStringLiteral(" A-1"), QStringLiteral(" A-1"), "A-1"},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(number, Qt::LeftButton, Qt::NoModifier, QPoint(4, number->height() / 2));
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Delete);
        QTest::keyClicks(number, c.typed);
        EXPECT_EQ(number->text(), c.shown) << c.kept;
        EXPECT_EQ(ctx.Settings.CurOrderNo, c.kept);
    }
    // Blanks typed around the number are not kept: leaving the box shows the number as kept.
    QTest::keyClicks(number, QStringLiteral(" "));
    EXPECT_EQ(ctx.Settings.CurOrderNo, "A-1");
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_EQ(number->text(), QStringLiteral("A-1"));

    // The number the box shows names the saved design.
    QTest::mouseClick(number, Qt::LeftButton, Qt::NoModifier, QPoint(4, number->height() / 2));
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("ABC DEF"));
    fillBoxes(w);
    typeRow(w, "MSFlexGrid1", 0, {"1", "2", "220"});
    typeRow(w, "MSFlexGrid3", 0, {"3", "4", "12", "2"});
    ctx.Settings.OrderNoMode = 3;  // Save As keeps the number in the box
    const std::string file = folder.str() + "/order.Vqd";
    dialogs.answerSave(file);
    ASSERT_TRUE(test::part<app::DesignFileCommands>(w).mnuFileSaveAs_Click());
    DesignRecord saved;
    ASSERT_TRUE(readDesignFile(file, saved));
    EXPECT_EQ(saved.OrderNo, "ABC DEF");
}

namespace {

// Opens the drop-down of the pick list and picks the entry with the text, by the mouse.
void pickFromList(QComboBox* ed, const QString& text) {
    const int index = ed->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    test::pickEntry(ed, index);
}

}  // namespace

TEST_F(RequirementEntry, ARefusedFamilySwitchChangesNothing) {
    MainWindow& w = shown();
    test::part<app::WindowInputs>(w).setBoxText(InputBox::Structure, "王字型");
    ASSERT_EQ(ctx.Design.BobbinStruc, 2);
    ctx.Design.CoreMaterial = "DW31545";
    test::box(w, "txtIrLib")->setText(QStringLiteral("DW31545"));
    ctx.Design.IsoTable = "MyTable";
    const int family = ctx.Design.CoreFamily;
    const std::string lib = ctx.Design.IronLib;
    const QString type = test::box(w, "txtType")->text();
    ASSERT_NE(family, 3);

    uikit::InputBox* typeBox = test::box(w, "txtType");
    const QPoint edge(typeBox->width() - 3, typeBox->height() / 2);
    QTest::mouseMove(typeBox, edge);
    QMouseEvent move(QEvent::MouseMove, QPointF(edge), typeBox->mapToGlobal(QPointF(edge)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(typeBox, &move);
    QTest::mouseClick(typeBox, Qt::LeftButton, Qt::NoModifier, edge);
    pickFromList(test::pickList(w), QStringLiteral("EI型单相变压器(GEB)"));

    EXPECT_EQ(box.codes(), std::vector<int>{msg::BobbinTwoSectionIncomplete});
    EXPECT_EQ(typeBox->text(), type);
    EXPECT_EQ(ctx.Design.CoreFamily, family);
    EXPECT_EQ(ctx.Design.IronLib, lib);
    EXPECT_EQ(ctx.Design.IsoTable, "MyTable");
    EXPECT_EQ(test::box(w, "txtIrLib")->text(), QStringLiteral("DW31545"));
}

TEST_F(RequirementEntry, TheDropDownIsAsWideAsItsWidestEntry) {
    MainWindow& w = shown();
    FlexGrid* safety = test::grid(w, "MSFlexGrid4");
    test::clickCell(safety, 2, 2);
    pickFromList(test::pickList(w), QStringLiteral("泄漏电流"));
    ASSERT_EQ(safety->TextMatrix(2, 2), QStringLiteral("泄漏电流"));
    test::clickCell(safety, 2, 3);
    QComboBox* ed = test::pickList(w);
    // The desktop's font, larger than the offscreen one: the entries are wider than the cell.
    QFont larger = ed->font();
    larger.setPixelSize(16);
    ed->setFont(larger);
    ASSERT_GE(ed->findText(QStringLiteral("≤0.25mA")), 0);
    ed->showPopup();
    QAbstractItemView* list = ed->view();
    const QFontMetrics fm(list->font());
    ASSERT_GT(fm.horizontalAdvance(QStringLiteral("≤0.25mA")), ed->width());
    for (int i = 0; i < ed->count(); ++i) {
        const QModelIndex item = list->model()->index(i, 0);
        EXPECT_GE(list->viewport()->width(), fm.horizontalAdvance(ed->itemText(i)))
            << ed->itemText(i).toStdString();
        EXPECT_GE(list->visualRect(item).width(), list->sizeHintForIndex(item).width())
            << ed->itemText(i).toStdString();
    }
    ed->hidePopup();
}

TEST_F(RequirementEntry, ALeadNumberCellWithoutWorkLibSaysSo) {
    MainWindow& w = shown();
    std::filesystem::remove(path("Lib/WorkLib.mdb"));
    test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 0);
    EXPECT_EQ(box.codes(), std::vector<int>{msg::WorkLibMissing});
    EXPECT_EQ(ctx.LastMessageCode, 0);
    ctx.Settings.MarkMode = 3;  // the palette says the same
    box.clear();
    test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 1);
    EXPECT_EQ(box.codes(), std::vector<int>{msg::WorkLibMissing});
}
