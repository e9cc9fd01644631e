// What marks the design changed: every edit the user makes in the requirement boxes, the check
// boxes, the four grids and the lead colours makes New and Exit ask before the design is
// dropped; what the program itself writes (an opened design, New) asks nothing. A shield's lead
// colour survives switching the shield off and on. The production sheet's header boxes and both
// remarks (typed, read from a file, cleared) are the design's too.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "app/kolvar/MainWindowFixture.h"
#include "entry/ui/ColorPalette.h"
#include "shell/ColorDialogSeam.h"
#include "shell/MessageIds.h"
#include "shell/RemarkFile.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::uikit::FlexGrid;

namespace {

class DesignChanges : public kolvar::test::MainWindowFixture {
protected:
    DesignChanges() { colorDialog = &colours; }

    MainWindow& shown() { return runForTyping(folder); }

    // A click on a box's right edge, where its list opens.
    static void clickRightEdge(uikit::InputBox* b) {
        const QPoint p(b->width() - 3, b->height() / 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), b->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &move);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, p);
    }
    // A click in a box's text, away from its list, then the keys at the end of the text.
    static void typeInto(uikit::InputBox* b, const QString& keys) {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(4, b->height() / 2));
        QTest::keyClick(b, Qt::Key_End);
        QTest::keyClicks(b, keys);
    }
    static uikit::RemarkBox* remark(MainWindow& w, const char* name) {
        return test::control<uikit::RemarkBox>(w, QString::fromUtf8(name));
    }
    static QString remarkText(MainWindow& w, const char* name) { return remark(w, name)->text(); }
    static void typeIntoRemark(MainWindow& w, const char* name, const QString& keys) {
        uikit::RemarkBox* r = remark(w, name);
        QTest::keyClick(r->viewport(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(r->viewport(), keys);
    }
    static void clickCheck(QCheckBox* c) {
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
    }
    // Types into the open pick list and ends with Return.
    static void typeInList(MainWindow& w, const QString& keys) {
        QTest::keyClicks(test::pickList(w), keys);
        QTest::keyClick(test::pickList(w), Qt::Key_Return);
    }
    // Picks, with the mouse, the first entry of the open pick list that differs from `shown`.
    static QString pickOtherThan(MainWindow& w, const QString& shown) {
        QComboBox* ed = test::pickList(w);
        int i = 0;
        while (i < ed->count() && ed->itemText(i) == shown) ++i;
        if (i >= ed->count()) {
            ADD_FAILURE() << "no other entry to pick";
            return {};
        }
        ed->showPopup();
        QAbstractItemView* v = ed->view();
        const QModelIndex index = v->model()->index(i, ed->modelColumn());
        v->scrollTo(index);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(index).center());
        return ed->itemText(i);
    }
    // Marks the cell through the palette by a click on its second colour.
    static void markThroughPalette(FlexGrid* g, int row, int col) {
        QTimer::singleShot(0, [] {
            auto* p = qobject_cast<entry::ColorPalette*>(QApplication::activeModalWidget());
            if (!p) return;
            QTest::mouseClick(p->palette(), Qt::LeftButton, Qt::NoModifier,
                              p->palette()->cellRect(1, 1).center());
        });
        test::clickCell(g, row, col);
    }
    void chooseMode(MainWindow& w, const char* item) { test::action(w, QString::fromUtf8(item))->trigger(); }

    // New, answering No to its question; true when it asked 1082. The design is clean after it.
    bool newAsksToSave(MainWindow& w) {
        box.clear();
        box.answer(MessageAnswer::No);
        w.runCommand("mnuFileNew");
        bool asked = false;
        for (const MessageBoxRequest& r : box.shown())
            asked = asked || r.text == std::string(catalogText(msg::SaveQuestion));
        box.clear();
        return asked;
    }

    std::string file(const std::string& name) const { return folder.str() + "/" + name; }

    ScriptedColorDialog colours;
    kolvar::test::TempDir folder;
};

struct Edit {
    const char* what;
    std::function<void(MainWindow&)> prepare;  // brings the window to where the edit is made
    std::function<void(MainWindow&)> edit;
    std::function<bool(MainWindow&)> took;  // the edit reached the window
};

}  // namespace

TEST_F(DesignChanges, EveryEditOfTheUserMakesNewAskToSave) {
    MainWindow& w = shown();
    auto cell = [](MainWindow& w, const char* grid, int row, int col) {
        return test::grid(w, QString::fromUtf8(grid))->TextMatrix(row, col);
    };
    auto back = [](MainWindow& w, const char* grid, int row, int col) {
        return test::grid(w, QString::fromUtf8(grid))->cellBackColor(row, col);
    };
    auto nothing = [](MainWindow&) {};
    bool wasChecked = false;
    auto switchCheck = [&](MainWindow& w, const char* name) {
        QCheckBox* c = test::control<QCheckBox>(w, QString::fromUtf8(name));
        wasChecked = c->isChecked();
        clickCheck(c);
    };
    auto switched = [&](MainWindow& w, const char* name) {
        return test::control<QCheckBox>(w, QString::fromUtf8(name))->isChecked() != wasChecked;
    };
    QString picked;
    const Edit edits[] = {
        {"secondary voltage typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 4);
             typeInList(w, "24");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 0, 4) == "24"; }},
        {"secondary current typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 2, 5);
             typeInList(w, "1.5");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 2, 5) == "1.5"; }},
        {"secondary lead number typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 1, 2);
             typeInList(w, "9");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 1, 2) == "9"; }},
        {"secondary voltage picked from its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 3, 4);
             picked = pickOtherThan(w, QString());
         },
         [&](MainWindow& w) { return !picked.isEmpty() && cell(w, "MSFlexGrid3", 3, 4) == picked; }},
        {"primary voltage typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid1"), 0, 4);
             typeInList(w, "230");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid1", 0, 4) == "230"; }},
        {"shield size typed in its list", [&](MainWindow& w) { shieldOn(w); },
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid2"), 0, 3);
             typeInList(w, "0.05");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid2", 0, 3) == "0.05"; }},
        {"safety test voltage typed in its list", nothing,
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid4"), 2, 1);
             typeInList(w, "3000");
         },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid4", 2, 1) == "3000"; }},
        {"safety class picked from its list", nothing,
         [&](MainWindow& w) {
             const QString before = cell(w, "MSFlexGrid4", 0, 1);
             test::clickCell(test::grid(w, "MSFlexGrid4"), 0, 1);
             picked = pickOtherThan(w, before);
         },
         [&](MainWindow& w) { return !picked.isEmpty() && cell(w, "MSFlexGrid4", 0, 1) == picked; }},
        {"customer typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtCtm"), "Acme"); },
         [&](MainWindow& w) { return test::box(w, "txtCtm")->text().endsWith(QStringLiteral("Acme")); }},
        {"regulation typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtBio"), "5"); },
         [&](MainWindow& w) { return test::box(w, "txtBio")->text().endsWith('5'); }},
        {"flux density typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtB"), "1.4"); },
         [&](MainWindow& w) { return test::box(w, "txtB")->text().contains(QStringLiteral("1.4")); }},
        {"lead length typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtLineLength"), "80"); },
         [&](MainWindow& w) { return test::box(w, "txtLineLength")->text().contains(QStringLiteral("80")); }},
        {"order number typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "txtNumber"), "A7"); },
         [&](MainWindow& w) { return test::box(w, "txtNumber")->text().endsWith(QStringLiteral("A7")); }},
        {"frequency typed in its box's list", nothing,
         [&](MainWindow& w) {
             uikit::InputBox* b = test::box(w, "txtFrq");
             clickRightEdge(b);
             QTest::keyClicks(test::pickList(w), "0");
         },
         [&](MainWindow& w) { return test::box(w, "txtFrq")->text().endsWith('0'); }},
        {"bobbin material picked from its box's list", nothing,
         [&](MainWindow& w) {
             uikit::InputBox* b = test::box(w, "txtMatelE");
             clickRightEdge(b);
             picked = pickOtherThan(w, b->text());
         },
         [&](MainWindow& w) { return !picked.isEmpty() && test::box(w, "txtMatelE")->text() == picked; }},
        {"magnetic shield switched", nothing, [&](MainWindow& w) { switchCheck(w, "Check1_2"); },
         [&](MainWindow& w) { return switched(w, "Check1_2"); }},
        {"other limits switched", nothing, [&](MainWindow& w) { switchCheck(w, "Check2E"); },
         [&](MainWindow& w) { return switched(w, "Check2E"); }},
        {"electrostatic shield switched", nothing, [&](MainWindow& w) { switchCheck(w, "Check1_1"); },
         [&](MainWindow& w) { return switched(w, "Check1_1"); }},
        {"secondary lead marked through the palette",
         [&](MainWindow& w) { chooseMode(w, "mnuListColorCharMark"); },
         [&](MainWindow& w) { markThroughPalette(test::grid(w, "MSFlexGrid3"), 0, 1); },
         [&](MainWindow& w) { return !cell(w, "MSFlexGrid3", 0, 1).isEmpty(); }},
        {"primary lead coloured in the colour dialog",
         [&](MainWindow& w) { chooseMode(w, "mnuListColorMark"); },
         [&](MainWindow& w) {
             colours.answer(0x0000FFu);
             test::clickCell(test::grid(w, "MSFlexGrid1"), 1, 3);
         },
         [&](MainWindow& w) { return back(w, "MSFlexGrid1", 1, 3) == 0x0000FFu; }},
        {"shield lead marked through the palette",
         [&](MainWindow& w) {
             shieldOn(w);
             chooseMode(w, "mnuListColorMarkQ");
         },
         [&](MainWindow& w) { markThroughPalette(test::grid(w, "MSFlexGrid2"), 1, 1); },
         [&](MainWindow& w) { return back(w, "MSFlexGrid2", 1, 1) != uikit::kWhite; }},
        {"a marked lead's colour cleared",
         [&](MainWindow& w) {
             chooseMode(w, "mnuListColorMarkQ");
             markThroughPalette(test::grid(w, "MSFlexGrid3"), 4, 3);
             chooseMode(w, "mnuListColorClearCell");
         },
         [&](MainWindow& w) { test::clickCell(test::grid(w, "MSFlexGrid3"), 4, 3); },
         [&](MainWindow& w) { return back(w, "MSFlexGrid3", 4, 3) == uikit::kWhite; }},
        {"every lead's colour cleared",
         [&](MainWindow& w) {
             chooseMode(w, "mnuListColorMarkQ");
             markThroughPalette(test::grid(w, "MSFlexGrid1"), 0, 1);
             chooseMode(w, "mnuListColorClear");
         },
         [&](MainWindow& w) { test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 1); },
         [&](MainWindow& w) { return back(w, "MSFlexGrid1", 0, 1) == uikit::kWhite; }},
        {"a lead's colour name cleared",
         [&](MainWindow& w) {
             chooseMode(w, "mnuListColorCharMark");
             markThroughPalette(test::grid(w, "MSFlexGrid3"), 5, 1);
             chooseMode(w, "mnuCharClearCell");
         },
         [&](MainWindow& w) { test::clickCell(test::grid(w, "MSFlexGrid3"), 5, 1); },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 5, 1).isEmpty(); }},
        {"a voltage cleared by the clearing numbering mode",
         [&](MainWindow& w) {
             test::clickCell(test::grid(w, "MSFlexGrid3"), 6, 4);
             typeInList(w, "36");
             chooseMode(w, "mnuNumbClearCell");
         },
         [&](MainWindow& w) { test::clickCell(test::grid(w, "MSFlexGrid3"), 6, 4); },
         [&](MainWindow& w) { return cell(w, "MSFlexGrid3", 6, 4).isEmpty(); }},
        {"production quantity typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "Text2"), "50"); },
         [&](MainWindow& w) { return test::box(w, "Text2")->text().endsWith(QStringLiteral("50")); }},
        {"production team typed into its box", nothing,
         [&](MainWindow& w) { typeInto(test::box(w, "Text4"), "B"); },
         [&](MainWindow& w) { return test::box(w, "Text4")->text().endsWith('B'); }},
        {"technical remark typed", nothing, [&](MainWindow& w) { typeIntoRemark(w, "txtDsc", "IP20"); },
         [&](MainWindow& w) { return remarkText(w, "txtDsc").contains(QStringLiteral("IP20")); }},
        {"production remark typed", nothing, [&](MainWindow& w) { typeIntoRemark(w, "txtMake", "Tape"); },
         [&](MainWindow& w) { return remarkText(w, "txtMake").contains(QStringLiteral("Tape")); }},
        {"technical remark read from a file", nothing,
         [&](MainWindow& w) {
             ASSERT_TRUE(writeRemarkFile(file("note.Dsc"), "Varnished"));
             dialogs.answerOpen(file("note.Dsc"));
             w.runCommand("mnuDscOpen");
         },
         [&](MainWindow& w) { return remarkText(w, "txtDsc") == QStringLiteral("Varnished"); }},
        {"production remark cleared", [&](MainWindow& w) { typeIntoRemark(w, "txtMake", "Dip"); },
         [&](MainWindow& w) { w.runCommand("mnuMakeDscClear"); },
         [&](MainWindow& w) { return !remarkText(w, "txtMake").contains(QStringLiteral("Dip")); }},
    };
    int n = 0;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        newAsksToSave(w);
        chooseMode(w, "mnuListNumber");
        e.prepare(w);
        // The preparation is saved: the edit alone must mark the design.
        dialogs.answerSave(file("case" + std::to_string(++n) + ".Vqd"));
        w.runCommand("mnuFileSaveAs");
        ASSERT_FALSE(ctx.DesignDirty);
        e.edit(w);
        ASSERT_TRUE(e.took(w));
        EXPECT_TRUE(newAsksToSave(w));
    }
    EXPECT_EQ(box.unscripted(), 0u);
}

TEST_F(DesignChanges, ExitAsksAfterAnEditButNotAfterStartOrOpen) {
    MainWindow& w = shown();
    EXPECT_FALSE(ctx.DesignDirty);  // the start-up fill is the program's own
    shieldOn(w);
    test::clickCell(test::grid(w, "MSFlexGrid3"), 0, 4);
    typeInList(w, "12");
    chooseMode(w, "mnuListColorCharMark");
    markThroughPalette(test::grid(w, "MSFlexGrid3"), 0, 1);
    typeInto(test::box(w, "txtCtm"), "Bolt");
    const QString customer = test::box(w, "txtCtm")->text();

    box.clear();
    box.answer(MessageAnswer::No);
    test::action(w, "mnuFileExit")->trigger();
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].text, std::string(catalogText(msg::LeaveUnsavedQuestion)));
    ASSERT_FALSE(w.ended());

    dialogs.answerSave(file("open.Vqd"));
    w.runCommand("mnuFileSaveAs");
    EXPECT_FALSE(newAsksToSave(w));
    dialogs.answerOpen(file("open.Vqd"));
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(test::grid(w, "MSFlexGrid3")->TextMatrix(0, 4), QStringLiteral("12"));
    EXPECT_EQ(test::box(w, "txtCtm")->text(), customer);
    box.clear();
    test::action(w, "mnuFileExit")->trigger();
    EXPECT_TRUE(box.shown().empty()) << box.shown().front().text;
    EXPECT_TRUE(w.ended());
}

TEST_F(DesignChanges, AShieldLeadColourOutlivesSwitchingTheShieldOffAndOn) {
    MainWindow& w = shown();
    shieldOn(w);
    chooseMode(w, "mnuListColorMarkQ");
    FlexGrid* g = test::grid(w, "MSFlexGrid2");
    markThroughPalette(g, 0, 1);
    const uint32_t marked = g->cellBackColor(0, 1);
    ASSERT_NE(marked, uikit::kWhite);

    QCheckBox* shield = test::control<QCheckBox>(w, "Check1_1");
    clickCheck(shield);
    ASSERT_FALSE(shield->isChecked());
    EXPECT_EQ(g->cellBackColor(0, 1), uikit::kGreyCell);
    clickCheck(shield);
    ASSERT_TRUE(shield->isChecked());
    EXPECT_EQ(g->cellBackColor(0, 1), marked);

    dialogs.answerSave(file("shield.Vqd"));
    w.runCommand("mnuFileSaveAs");
    EXPECT_FALSE(newAsksToSave(w));
    dialogs.answerOpen(file("shield.Vqd"));
    w.runCommand("mnuFileOpen");
    EXPECT_EQ(test::grid(w, "MSFlexGrid2")->cellBackColor(0, 1), marked);
    EXPECT_EQ(box.unscripted(), 0u);
}
