// What the user typed stands through the design commands, as the user meets it in the whole
// window: both remarks and the production sheet's boxes through F5 to F8 (New and Open alone
// replace the remarks), and a lead marked again, whose new name the production sheet shows at
// once and after a save, in every marking mode that writes or clears a name.
#include <QToolBar>
#include <QtTest/QTest>

#include "app/kolvar/MainWindowFixture.h"
#include "base/Text.h"
#include "shell/DesignFile.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;
using kolvar::uikit::FlexGrid;

namespace {

// The palette's 红 and 绿 as a lead-colour cell keeps them.
constexpr uint32_t kPaletteRed = 0x0000FFu;
constexpr uint32_t kPaletteGreen = 0x00A000u;

class TypedTextThroughDesigns : public kolvar::test::DesignFolderFixture {
protected:
    MainWindow& start() { return runForTyping(folder); }

    static uikit::RemarkBox* remark(MainWindow& w, const char* name) {
        return test::control<uikit::RemarkBox>(w, QString::fromUtf8(name));
    }
    // Keys typed at the end of a remark box.
    static void typeIntoRemark(MainWindow& w, const char* name, const char* keys) {
        uikit::RemarkBox* r = remark(w, name);
        r->setFocus();
        QTest::keyClick(r->viewport(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(r->viewport(), QString::fromUtf8(keys));
    }
    // Keys typed at the end of a box, after a click into it.
    static void typeInto(MainWindow& w, const char* name, const char* keys) {
        uikit::InputBox* b = test::box(w, name);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(4, b->height() / 2));
        QTest::keyClick(b, Qt::Key_End);
        QTest::keyClicks(b, QString::fromUtf8(keys));
    }

    // The name and the back colour the production sheet shows for the start lead of 3-4.
    static std::pair<std::string, uint32_t> madeStartLead(MainWindow& w) {
        w.runCommand("mnuViewMake");
        return shownStartLead(w);
    }
    static std::pair<std::string, uint32_t> shownStartLead(MainWindow& w) {
        const FlexGrid* made = grid(w, "MSFlexGrid9");
        return {made->TextMatrix(0, 1).toStdString(), made->data().cellBackColor(0, 1)};
    }
};

}  // namespace

// Both remarks, the quantity and the production team typed before the designs stand through F5,
// F6, F7 and F8, on screen and in the file a save then writes. New empties the remarks; Open
// shows the file's.
TEST_F(TypedTextThroughDesigns, RemarksAndProductionBoxesStandThroughEveryDesignCommand) {
    MainWindow& w = start();
    typeSmallDesignForEveryCommand(w);
    designWith(w, Qt::Key_F5);
    typeIntoRemark(w, "txtDsc", "tech note");
    w.runCommand("mnuViewMake");
    typeIntoRemark(w, "txtMake", "make note");
    typeInto(w, "Text2", "50");
    typeInto(w, "Text4", "B");
    const QString quantity = test::box(w, "Text2")->text();
    const QString team = test::box(w, "Text4")->text();
    ASSERT_TRUE(quantity.endsWith(QStringLiteral("50")));

    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
        SCOPED_TRACE(key);
        designWith(w, key);
        w.runCommand("mnuViewMake");
        EXPECT_TRUE(remark(w, "txtDsc")->text().contains(QStringLiteral("tech note")));
        EXPECT_TRUE(remark(w, "txtMake")->text().contains(QStringLiteral("make note")));
        EXPECT_EQ(test::box(w, "Text2")->text(), quantity);
        EXPECT_EQ(test::box(w, "Text4")->text(), team);
    }
    const DesignRecord saved = saveAs(w, "noted.Vqd");
    EXPECT_NE(saved.DesignNote.find("tech note"), std::string::npos);
    EXPECT_NE(saved.MakeNote.find("make note"), std::string::npos);
    EXPECT_EQ(saved.ProdTeam, Trim(team.toStdString()));

    newDesign(w);
    for (const char* name : {"txtDsc", "txtMake"})
        EXPECT_FALSE(remark(w, name)->text().contains(QStringLiteral("note"))) << name;
    open(w, "noted.Vqd");
    ASSERT_EQ(box.codes(), std::vector<int>{});
    EXPECT_TRUE(remark(w, "txtDsc")->text().contains(QStringLiteral("tech note")));
    EXPECT_TRUE(remark(w, "txtMake")->text().contains(QStringLiteral("make note")));
}

// After F5, 3-4's start lead is marked 红 with its name and saved; then marked again in each mode
// that writes or clears a name. The production sheet shows the new name on the new colour at
// once, still after a save with the sheet shown, and the file opened again holds them.
TEST_F(TypedTextThroughDesigns, ALeadMarkedAgainShowsItsNewNameAtOnceAndAfterASave) {
    MainWindow& w = start();
    typeSmallDesignForEveryCommand(w);
    designWith(w, Qt::Key_F5);
    struct Case {
        const char* mode;    // the marking mode of the second marking
        const char* colour;  // the palette's colour, or the name typed in the pick list
        const char* name;    // the name then shown
        uint32_t back;       // on this colour
    };
    const Case cases[] = {
        {"mnuListColorCharMarkC", "绿", "绿", kPaletteGreen},
        {"mnuListColorCharMark", "绿", "绿", kPaletteGreen},
        {"mnuListCharMark", "Blue", "Blue", kPaletteRed},
        {"mnuCharClearCell", nullptr, "", kPaletteRed},
        {"mnuCharClearCol", nullptr, "", kPaletteRed},
        {"mnuCharClear", nullptr, "", kPaletteRed},
    };
    int files = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        w.runCommand("mnuViewTech");
        markWithPalette(w, "MSFlexGrid3", 0, 1, "红", "mnuListColorCharMarkC");
        const std::string name = "lead" + std::to_string(++files) + ".Vqd";
        saveAs(w, name);
        ASSERT_EQ(madeStartLead(w), std::make_pair(std::string("红"), kPaletteRed));

        w.runCommand("mnuViewTech");
        if (std::string_view(c.mode) == "mnuListCharMark") {
            chooseMode(w, c.mode);
            typeCell(w, "MSFlexGrid3", 0, 1, c.colour);
        } else if (c.colour) {
            markWithPalette(w, "MSFlexGrid3", 0, 1, c.colour, c.mode);
        } else {
            chooseMode(w, c.mode);
            test::clickCell(grid(w, "MSFlexGrid3"), 0, 1);
        }
        const auto expected = std::make_pair(std::string(c.name), c.back);
        EXPECT_EQ(madeStartLead(w), expected) << "at once";
        w.runCommand("mnuFileSave");
        ASSERT_EQ(box.codes(), std::vector<int>{});
        EXPECT_EQ(shownStartLead(w), expected) << "after the save";
        DesignRecord stored;
        ASSERT_TRUE(readDesignFile(file(name), stored));
        EXPECT_EQ(Trim(stored.SecLeadMark(0, 0)), c.name);
        newDesign(w);
        open(w, name);
        ASSERT_EQ(box.codes(), std::vector<int>{});
        EXPECT_EQ(madeStartLead(w), expected) << "opened again";
    }
}
