// The structure sketch in the running main window: the source popup's items and their one tick,
// the popup on a right-button press over the sketch, and a sketch chosen by clicking the box's
// caption.
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "app/kolvar/ShellUiFixture.h"
#include "sheets/ui/StrucFigPicker.h"
#include "sheets/ui/TechSheet.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;

using SketchMenuTest = kolvar::test::ShellUi;

namespace {

const char* const kSourceItems[] = {"mnuSelectStrucDlg", "mnuSelectStrucList", "mnuSelectStrucListBW"};

int tickedItem(const MainWindow& w) {
    int ticked = 0, which = 0;
    for (int i = 0; i < 3; ++i) {
        if (test::action(w, QString::fromUtf8(kSourceItems[i]))->isChecked()) {
            ++ticked;
            which = i + 1;
        }
    }
    return ticked == 1 ? which : -ticked;
}

TEST_F(SketchMenuTest, SourcePopupHoldsItsItemsAndTicksExactlyOne) {
    MainWindow& w = run();
    QMenu* menu = test::popup(w, QStringLiteral("mnuSelectStruc"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("选择结构图"));
    QStringList captions;
    for (QAction* a : menu->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("对话框选择"), QStringLiteral("列表选择彩色图"),
                                     QStringLiteral("列表选择黑白图"), QStringLiteral("-"),
                                     QStringLiteral("清除图像")}));
    for (int pick : {3, 1, 2}) {
        menu->actions().at(pick - 1)->trigger();
        EXPECT_EQ(ctx.Settings.SketchSel, pick);
        EXPECT_EQ(tickedItem(w), pick);
        SettingsRecord onDisk;
        ASSERT_TRUE(decodeSettings(test::readBytes(path("Data/Kolvar.dat")), onDisk));
        EXPECT_EQ(onDisk.SketchSel, pick);
    }
    // A right-button press on the sketch opens the popup with the current source ticked.
    ctx.Settings.SketchSel = 3;
    uikit::PictureBox* sketch = test::part<sheets::TechSheet>(w).sketch();
    test::sendMouse(sketch, QEvent::MouseButtonPress, Qt::RightButton, QPoint(20, 20));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(tickedItem(w), 3);
    menu->close();
}

TEST_F(SketchMenuTest, CaptionClickChoosesFromTheListAndClearEmptiesIt) {
    MainWindow& w = run();
    test::action(w, QStringLiteral("mnuSelectStrucList"))->trigger();
    int shown = 0;
    runDialog = [&](QDialog& d) {
        auto& p = dynamic_cast<sheets::StrucFigPicker&>(d);
        ++shown;
        EXPECT_EQ(p.windowTitle(), w.windowTitle());
        EXPECT_EQ(p.list()->Rows(), 63);
        p.list()->setRow(0);
        p.MSFlexGrid2_Click();
        p.Command1_Click();
        return p.result();
    };
    QLabel* caption = test::control<QLabel>(w, QStringLiteral("lblLine"));
    test::mouseClick(caption, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(test::control<QLabel>(w, QStringLiteral("Label1_18"))->text(), QStringLiteral("JK-C-1.BMP"));
    EXPECT_EQ(ctx.Design.SketchSource, 2);
    EXPECT_EQ(ctx.Design.SketchBitmap, 101);
    EXPECT_FALSE(test::part<sheets::TechSheet>(w).sketch()->picture().isNull());

    test::action(w, QStringLiteral("mnuSelectStrucClear"))->trigger();
    EXPECT_TRUE(test::part<sheets::TechSheet>(w).sketch()->picture().isNull());
    EXPECT_EQ(test::control<QLabel>(w, QStringLiteral("Label1_18"))->text(), QString());
    EXPECT_EQ(ctx.Design.SketchFile, "");
    EXPECT_EQ(ctx.Design.SketchSource, 2);
    EXPECT_EQ(ctx.Design.SketchBitmap, 101);
}

}  // namespace
