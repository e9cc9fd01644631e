// The simulation sheet after a design, as the user meets it in the running window: the
// wire-diameter editor over a winding's diameter, where a diameter the wire table refuses leaves
// the cell, the design, its mark and what a locked interactive design or a save then takes as
// they were when the editor opened, however the keys passed diameters the table takes on the
// way, also when the diameter lock or a loss of focus ends the editing; and the given coil rise
// of a design whose results a changed winding dropped.
#include <QToolBar>
#include <QtTest/QTest>
#include <vector>

#include "app/kolvar/MainWindowFixture.h"
#include "shell/DesignFile.h"
#include "shell/MessageIds.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::app::Sheet;

namespace {

// One key of a sequence typed into the editor: a key with its modifiers, or a text.
struct Key {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* text = nullptr;
};
const Key kSelectAll{Qt::Key_A, Qt::ControlModifier};
const Key kEnd{Qt::Key_End};
const Key kBackspace{Qt::Key_Backspace};
Key typed(const char* text) {
    return {Qt::Key_unknown, Qt::NoModifier, text};
}

class SimulationSheetEdits : public kolvar::test::DesignFolderFixture {
protected:
    MainWindow& start() { return runForTyping(folder); }

    // 220 V to 12 V 1 A and 9 V 0.5 A, designed with F5: the simulation sheet is shown.
    void design(MainWindow& w) {
        typeTwoSecondaries(w);
        designWithF5(w);
    }

    // A click on the diameter cell of the first secondary opens the editor over it.
    uikit::InputBox* openEditor(MainWindow& w) {
        test::clickCell(cells(w), 0, 4);
        uikit::InputBox* ed = test::box(w, "txtFloat");
        EXPECT_NE(uikit::leftOf(ed), uikit::kHiddenLeft);
        EXPECT_TRUE(ed->hasFocus());
        return ed;
    }
    static void press(uikit::InputBox* ed, const std::vector<Key>& keys) {
        for (const Key& k : keys) {
            if (k.text)
                QTest::keyClicks(ed, QString::fromUtf8(k.text));
            else
                QTest::keyClick(ed, k.key, k.modifiers);
        }
    }
    // The diameter typed over the cell's and taken with Enter.
    void typeDiameter(MainWindow& w, const char* text) {
        uikit::InputBox* ed = openEditor(w);
        press(ed, {kSelectAll, typed(text)});
        QTest::keyClick(ed, Qt::Key_Return);
        ASSERT_EQ(box.codes(), std::vector<int>{});
        ASSERT_EQ(cell(w), QString::fromUtf8(text));
    }

    static uikit::FlexGrid* cells(MainWindow& w) { return grid(w, "MSFlexGrid13"); }
    static QString cell(MainWindow& w) { return cells(w)->TextMatrix(0, 4); }
    float diameter() const { return ctx.Design.SecondaryTable(0, DesignCol::SecWireDia); }

    static void clickToolButton(MainWindow& w, const char* key) {
        auto* bar = test::control<QToolBar>(w, "tbToolBar");
        QTest::mouseClick(bar->widgetForAction(test::toolButton(w, QString::fromUtf8(key))), Qt::LeftButton);
    }
    // The interactive standard design with the diameters locked, the densities typed.
    void lockForF6(MainWindow& w) {
        clickToolButton(w, "线径");
        ASSERT_NE(ctx.Settings.LineDiaLock, 0);
        w.runCommand("mnuViewTech");
        for (const char* name : {"txtJY", "txtJF"}) {
            uikit::InputBox* b = test::box(w, name);
            b->setFocus();
            b->selectAll();
            QTest::keyClicks(b, QStringLiteral("2.5"));
        }
        w.runCommand("mnuViewEmulPlus");
    }

    // The diameter of the first secondary in the file saved last.
    float savedDiameter(const std::string& name) const {
        DesignRecord d;
        EXPECT_TRUE(readDesignFile(file(name), d));
        return d.SecondaryTable(0, DesignCol::SecWireDia);
    }
};

}  // namespace

// Each sequence starts on a saved design whose cell shows `opened`. A diameter the table (0.05 to
// 3.15 mm) refuses is told with 1051 when Enter parks the editor, and the cell, the design's
// diameter and its mark are as the editor opened, though the keys passed diameters the table
// takes ("12" passes 1, Backspace over "0.75" passes 0.7, "3.16" passes 3.1). A refusal put
// right before Enter, and a diameter the table takes, stay and mark the design.
TEST_F(SimulationSheetEdits, ARefusedDiameterLeavesTheCellAndTheDesignAsTheEditorOpened) {
    MainWindow& w = start();
    design(w);
    struct Case {
        const char* opened;
        std::vector<Key> keys;
        bool told;
        const char* after;
    };
    const std::vector<Key> fiveBackspaces(5, kBackspace);
    std::vector<Key> overSeventyFive = {kEnd};
    overSeventyFive.insert(overSeventyFive.end(), fiveBackspaces.begin(), fiveBackspaces.end());
    overSeventyFive.push_back(typed("50"));
    const Case cases[] = {
        {"0.56", {kSelectAll, typed("12")}, true, "0.56"},
        {"0.75", overSeventyFive, true, "0.75"},
        {"0.56", {kSelectAll, typed("3.16")}, true, "0.56"},
        {"0.56", {kSelectAll, typed("0.04")}, true, "0.56"},
        {"0.56", {kEnd, typed("7")}, false, "0.567"},
        {"0.56", {kSelectAll, typed("12"), kBackspace}, false, "1"},
        {"0.56", {kSelectAll, typed("1.2")}, false, "1.2"},
    };
    int saves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened + std::string(" then ") + (c.keys.back().text ? c.keys.back().text : "a key"));
        typeDiameter(w, c.opened);
        const std::string name = "d" + std::to_string(++saves) + ".Vqd";
        saveAs(w, name);
        ASSERT_FALSE(ctx.designDirty());
        uikit::InputBox* ed = openEditor(w);
        press(ed, c.keys);
        EXPECT_EQ(box.codes(), std::vector<int>{});  // nothing while typing
        QTest::keyClick(ed, Qt::Key_Return);
        EXPECT_EQ(uikit::leftOf(ed), uikit::kHiddenLeft);
        EXPECT_EQ(box.codes(), c.told ? std::vector<int>{msg::WireDiameterOutOfRange} : std::vector<int>{});
        EXPECT_EQ(cell(w).toStdString(), c.after);
        EXPECT_FLOAT_EQ(diameter(), std::stof(c.after));
        // The mark follows what a save would write: the design as saved after a refusal.
        EXPECT_EQ(ctx.designDirty(), !c.told);
        box.clear();
    }
}

// A locked interactive design reads the diameter cells: after a refusal told on Enter, and with the
// refused text still in the editor when F6 is pressed, it designs with the diameter the cell
// showed as the editor opened, and a save stores that diameter.
TEST_F(SimulationSheetEdits, ALockedF6AfterARefusalDesignsWithTheDiameterAsOpened) {
    MainWindow& w = start();
    design(w);
    lockForF6(w);
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter, then F6" : "F6 in the editor");
        typeDiameter(w, "0.56");
        uikit::InputBox* ed = openEditor(w);
        press(ed, {kSelectAll, typed("12")});
        if (enter) {
            QTest::keyClick(ed, Qt::Key_Return);
            EXPECT_EQ(box.codes(), std::vector<int>{msg::WireDiameterOutOfRange});
            EXPECT_EQ(cell(w), QStringLiteral("0.56"));
            box.clear();
            QTest::keyClick(cells(w), Qt::Key_F6);
            EXPECT_EQ(box.codes(), std::vector<int>{});
        } else {
            QTest::keyClick(ed, Qt::Key_F6);
            EXPECT_EQ(box.codes(), std::vector<int>{msg::WireDiameterOutOfRange});
        }
        box.clear();
        ASSERT_EQ(w.shownSheet(), Sheet::Emul);
        EXPECT_EQ(ctx.DesignTask, 3);
        EXPECT_FLOAT_EQ(diameter(), 0.56f);
        EXPECT_EQ(cell(w), QStringLiteral("0.56"));
        saveAs(w, enter ? "entered.Vqd" : "pressed.Vqd");
        EXPECT_FLOAT_EQ(savedDiameter(enter ? "entered.Vqd" : "pressed.Vqd"), 0.56f);
    }
}

// A command chosen while the editor still holds a refused diameter (the toolbar's 保存, which
// leaves the focus in the editor) ends the editing first: the refusal is told, and the file holds
// the diameter as the editor opened, not the one the keys passed on the way.
TEST_F(SimulationSheetEdits, ACommandWhileARefusedDiameterIsTypedSavesTheDiameterAsOpened) {
    MainWindow& w = start();
    design(w);
    typeDiameter(w, "0.56");
    saveAs(w, "kept.Vqd");
    uikit::InputBox* ed = openEditor(w);
    press(ed, {kSelectAll, typed("12")});
    ASSERT_FLOAT_EQ(diameter(), 1.0f);  // taken on the way
    clickToolButton(w, "保存");
    EXPECT_EQ(box.codes(), std::vector<int>{msg::WireDiameterOutOfRange});
    EXPECT_FLOAT_EQ(savedDiameter("kept.Vqd"), 0.56f);
    EXPECT_EQ(cell(w), QStringLiteral("0.56"));
    EXPECT_FALSE(ctx.designDirty());
}

// 线径 on the toolbar while the editor holds a refused diameter ends the editing first: the
// refusal is told, the cell and the diameter are as the editor opened, and the results stand (the
// lock shapes no design). A diameter the table takes, left by a loss of focus, is watched at
// once: the results made for the old one go before any other action.
TEST_F(SimulationSheetEdits, TheDiameterLockAndALossOfFocusEndTheEditingFirst) {
    MainWindow& w = start();
    design(w);
    const QString opened = cell(w);
    const float openedDiameter = diameter();
    uikit::InputBox* ed = openEditor(w);
    press(ed, {kSelectAll, typed("12")});
    ASSERT_FLOAT_EQ(diameter(), 1.0f);  // taken on the way
    clickToolButton(w, "线径");
    EXPECT_EQ(box.codes(), std::vector<int>{msg::WireDiameterOutOfRange});
    EXPECT_NE(ctx.Settings.LineDiaLock, 0);
    EXPECT_EQ(uikit::leftOf(ed), uikit::kHiddenLeft);
    EXPECT_EQ(cell(w), opened);
    EXPECT_FLOAT_EQ(diameter(), openedDiameter);
    EXPECT_EQ(ctx.DesignTask, 1);
    EXPECT_GT(ctx.Design.SecondaryTable(0, DesignCol::SecTurns), 0.0f);
    box.clear();

    ed = openEditor(w);
    press(ed, {kSelectAll, typed("1.2")});
    ASSERT_EQ(ctx.DesignTask, 1);  // not entered while it is typed
    ed->clearFocus();
    EXPECT_EQ(uikit::leftOf(ed), uikit::kHiddenLeft);
    EXPECT_EQ(box.codes(), std::vector<int>{});
    EXPECT_FLOAT_EQ(diameter(), 1.2f);
    EXPECT_EQ(ctx.DesignTask, 0);
    EXPECT_EQ(ctx.Design.SecondaryTable(0, DesignCol::SecTurns), 0.0f);
}

// A winding's voltage changed after F5 and the design saved: the results are dropped, and the
// simulation sheet's given coil rise, whose limit went with them, is empty like every other
// figure of the dropped design.
TEST_F(SimulationSheetEdits, TheGivenCoilRiseIsEmptyAfterADrop) {
    MainWindow& w = start();
    design(w);
    const uikit::FlexGrid* summary = grid(w, "MSFlexGrid12");
    ASSERT_NE(summary->TextMatrix(6, 3), QString());
    w.runCommand("mnuViewTech");
    typeCell(w, "MSFlexGrid3", 1, 4, "10");
    saveAs(w, "dropped.Vqd");
    ASSERT_EQ(box.codes(), std::vector<int>{});
    ASSERT_EQ(ctx.Design.RiseLimit, 0);
    w.runCommand("mnuViewEmulPlus");
    EXPECT_EQ(summary->TextMatrix(6, 3), QString());
    EXPECT_EQ(summary->TextMatrix(6, 4), QString());
}
