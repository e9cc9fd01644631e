// The lead-out figure of the production sheet, with the sheet built alone beside the technical
// sheet whose schematic chooses the figure's stock picture (they share the sheets' state, as in
// the window): the first showing of a design computes the figure, labels and dots are dragged by
// the mouse, and a dragged place is kept in the design file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWindow>
#include <QtTest/QTest>
#include <cmath>
#include <memory>

#include "engdata/AppContext.h"
#include "record/LeadFixture.h"  // tests/record
#include "sheets/SheetsState.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/TechSheet.h"
#include "shell/DesignFile.h"
#include "shell/FileDialogSeam.h"
#include "shell/Problem.h"
#include "shell/ScriptedFileDialogs.h"
#include "shell/ScriptedMessageBox.h"
#include "support/Controls.h"
#include "support/ProgramState.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "uikit/ui/DialogRunner.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::sheets {
namespace {

class LeadOutFigureSheet : public ::testing::Test {
protected:
    LeadOutFigureSheet() { test::uiApp(); }

    // The two sheets on pages of the window's client size, set up as the window's load sets
    // them up; the production sheet's page is shown as a window of its own.
    void SetUp() override {
        test::openProgramState(ctx, prog);
        for (std::unique_ptr<QWidget>* page : {&techPage, &makePage}) {
            *page = std::make_unique<QWidget>();
            (*page)->setFixedSize(1016, 704);
        }
        tech = new TechSheet(ctx, noDialogs, techPage.get());
        make = new MakeSheet(ctx, state, dlgCD, box, makePage.get());
        tech->InitGrids();
        make->InitGrids();
    }

    // A designed 220 V to 12 V 2 A + 6 V 1 A transformer, as a design command leaves it: the
    // production sheet cleared and the schematic drawn.
    void designed() {
        DesignRecord& d = ctx.Design;
        test::designTwoOutputs(d);
        ctx.DesignTask = 1;
        make->clearSheet();
        tech->DrawElecFig(state);
        ctx.Settings.MarkLabelSel = 1;
        ctx.Settings.MarkSizeSel = 3;
        d.MarkLabelMode = 1;
        d.MarkSize = 3;
        d.IsoTable = "EI1";
    }

    // The production sheet brought into view as the window's view command brings it, and put
    // away for another sheet.
    void showSheet() {
        makePage->show();
        tell(box, make->prepareShow());
    }
    void hideSheet() { makePage->hide(); }

    QLabel* dot(int k) const { return make->colourDot(k); }
    QLabel* label(int k) const { return make->leadLabel(k); }

    // The technical sheet shows no dialog in these tests.
    struct NoDialogs : uikit::DialogRunner {
        int run(QDialog& dialog) override { return dialog.result(); }
    } noDialogs;
    test::ProgramCopy prog;
    test::TempDir aside;
    AppContext ctx;
    SheetsState state;
    ScriptedMessageBox box;
    ScriptedFileDialogs dialogs;
    CommonDialog dlgCD{dialogs};
    // Destroyed first: the sheets on them use everything above.
    std::unique_ptr<QWidget> techPage, makePage;
    TechSheet* tech = nullptr;
    MakeSheet* make = nullptr;
};

// A design's first showing computes the figure on the stock picture the schematic chose: six
// leads, labels and dots on the rails.
TEST_F(LeadOutFigureSheet, FirstShowingComputesTheFigureOnTheStockPicture) {
    designed();
    EXPECT_EQ(state.mMarkFigName, "mk240.gif");
    showSheet();
    EXPECT_EQ(ctx.Settings.DefMarkFigFile, ctx.Dirs.ImageDir + "mk240.gif");
    auto* image = test::control<uikit::PictureBox>(*make, QStringLiteral("Image1"));
    EXPECT_EQ(image->picture().size(), QSize(140, 240));
    EXPECT_EQ(image->size(), QSize(140, 240));  // its own size, not stretched
    EXPECT_EQ(ctx.Settings.LineFig(1), 240);
    EXPECT_EQ(ctx.Settings.LineFig(2), 180);
    EXPECT_EQ(make->imageTop(), 4087.5);
    EXPECT_EQ(ctx.Design.MarkTextY(1), 5213);
    EXPECT_EQ(ctx.Design.MarkDotX(11), 13470);
    for (int k : {1, 2, 11, 12, 13, 14}) {
        EXPECT_TRUE(label(k)->isVisible()) << k;
        EXPECT_FALSE(label(k)->text().isEmpty()) << k;
    }
    EXPECT_EQ(label(11)->text(), QStringLiteral("3"));
    EXPECT_TRUE(label(3)->text().isEmpty());
    // The insulation layers of the configuration are listed, and the winding grids filled.
    EXPECT_FALSE(test::grid(*make, QStringLiteral("MSFlexGrid10"))->data().TextMatrix(0, 0).empty());
    EXPECT_EQ(test::grid(*make, QStringLiteral("MSFlexGrid9"))->data().TextMatrix(1, 0), "5");
    EXPECT_EQ(test::box(*make, QStringLiteral("txtMakeModule"))->text(), QStringLiteral("顺绕"));
}

// A drag by mouse events stores its place, marks the design changed and survives a sheet switch.
TEST_F(LeadOutFigureSheet, ADragStoresThePlaceMarksTheDesignAndSurvivesASheetSwitch) {
    designed();
    showSheet();
    ctx.clearDesignMark();
    QLabel* d11 = dot(11);
    const QPoint start = d11->pos();
    const int32_t x0 = ctx.Design.MarkDotX(11), y0 = ctx.Design.MarkDotY(11);
    const QPoint at(3, 3);
    test::sendMouse(d11, QEvent::MouseButtonPress, Qt::LeftButton, at);
    auto* proxy = test::control<QLabel>(*make, QStringLiteral("LabelShape"));
    EXPECT_TRUE(proxy->isVisible());
    EXPECT_FALSE(d11->isVisible());
    test::sendMouse(d11, QEvent::MouseMove, Qt::LeftButton, at + QPoint(-10, 20));
    test::sendMouse(d11, QEvent::MouseButtonRelease, Qt::LeftButton, at + QPoint(-10, 20));
    EXPECT_FALSE(proxy->isVisible());
    EXPECT_TRUE(d11->isVisible());
    EXPECT_EQ(d11->pos(), start + QPoint(-10, 20));
    // The stored centre is the moved box's centre (the dot at its current font).
    const double left = d11->property("leftTwips").toDouble(), top = d11->property("topTwips").toDouble();
    EXPECT_EQ(ctx.Design.MarkDotX(11), static_cast<int32_t>(std::nearbyint(left + d11->width() * 15.0 / 2)));
    EXPECT_EQ(ctx.Design.MarkDotY(11), static_cast<int32_t>(std::nearbyint(top + d11->height() * 15.0 / 2)));
    EXPECT_NEAR(ctx.Design.MarkDotX(11), x0 - 150, 30);
    EXPECT_NEAR(ctx.Design.MarkDotY(11), y0 + 300, 30);
    EXPECT_TRUE(ctx.designDirty());

    // A sheet switch restores the stored places (the dot re-centred on its stored point).
    const int32_t storedX = ctx.Design.MarkDotX(11), storedY = ctx.Design.MarkDotY(11);
    hideSheet();
    showSheet();
    EXPECT_EQ(ctx.Design.MarkDotX(11), storedX);
    EXPECT_EQ(ctx.Design.MarkDotY(11), storedY);
    EXPECT_LE((dot(11)->pos() - (start + QPoint(-10, 20))).manhattanLength(), 2);

    // A press and release in place stores the label's anchor (its right edge for slot 1).
    ctx.clearDesignMark();
    const int32_t anchor = ctx.Design.MarkTextX(1);
    test::mouseClick(label(1), Qt::LeftButton, QPoint(2, 2));
    EXPECT_EQ(ctx.Design.MarkTextX(1), anchor);
    EXPECT_FALSE(ctx.designDirty());

    // Dragged far left and down: held inside the frame.
    test::sendMouse(d11, QEvent::MouseButtonPress, Qt::LeftButton, at);
    test::sendMouse(d11, QEvent::MouseMove, Qt::LeftButton, at + QPoint(-3000, 3000));
    test::sendMouse(d11, QEvent::MouseButtonRelease, Qt::LeftButton, at + QPoint(-3000, 3000));
    const double w11 = d11->width() * 15.0, h11 = d11->height() * 15.0;
    EXPECT_EQ(ctx.Design.MarkDotX(11), static_cast<int32_t>(std::nearbyint(11100 + w11 / 2)));
    EXPECT_EQ(ctx.Design.MarkDotY(11), static_cast<int32_t>(std::nearbyint(9735 - h11 / 2)));
}

// A drag with the mouse as the window delivers it: the press goes to the label, which hides
// itself, so the moves and the release must still reach the drag and the label come back.
TEST_F(LeadOutFigureSheet, ADragThroughTheWindowsOwnMouseRoutingMovesTheLabel) {
    designed();
    showSheet();
    QWidget* page = makePage.get();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page, test::kHangGuardMs));
    QLabel* l1 = label(1);
    ASSERT_TRUE(l1->isVisible());
    const QPoint start = l1->pos();
    QWindow* win = page->windowHandle();
    const QPoint at = l1->mapTo(page, QPoint(3, 3));
    QTest::mousePress(win, Qt::LeftButton, {}, at);
    QTest::mouseMove(win, at + QPoint(-5, -20));
    QTest::mouseMove(win, at + QPoint(-10, -40));
    QTest::mouseRelease(win, Qt::LeftButton, {}, at + QPoint(-10, -40));
    EXPECT_TRUE(l1->isVisible());
    EXPECT_FALSE(test::control<QLabel>(*make, QStringLiteral("LabelShape"))->isVisible());
    EXPECT_EQ(l1->pos(), start + QPoint(-10, -40));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // A second drag on another item works the same way.
    QLabel* d11 = dot(11);
    const QPoint dotStart = d11->pos();
    const QPoint dotAt = d11->mapTo(page, QPoint(3, 3));
    QTest::mousePress(win, Qt::LeftButton, {}, dotAt);
    QTest::mouseMove(win, dotAt + QPoint(4, 12));
    QTest::mouseRelease(win, Qt::LeftButton, {}, dotAt + QPoint(4, 12));
    EXPECT_TRUE(d11->isVisible());
    EXPECT_EQ(d11->pos(), dotStart + QPoint(4, 12));
    EXPECT_EQ(l1->pos(), start + QPoint(-10, -40));
}

// A dragged label and dot are kept in the design file: written, emptied, read back and shown
// as an opened design (a restore), they stand where they were dropped.
TEST_F(LeadOutFigureSheet, DraggedPlacesComeBackFromTheDesignFile) {
    designed();
    showSheet();
    const QPoint at(3, 3);
    for (QLabel* item : {label(12), dot(1)}) {
        test::sendMouse(item, QEvent::MouseButtonPress, Qt::LeftButton, at);
        test::sendMouse(item, QEvent::MouseMove, Qt::LeftButton, at + QPoint(6, 25));
        test::sendMouse(item, QEvent::MouseButtonRelease, Qt::LeftButton, at + QPoint(6, 25));
    }
    const QPoint labelAt = label(12)->pos(), dotAt = dot(1)->pos();
    const DesignRecord saved = ctx.Design;
    const std::string file = aside / "dragged.Vqd";
    ASSERT_EQ(writeDesignFile(file, ctx.Design), FileSave::Written);

    ctx.Design = DesignRecord();  // New
    hideSheet();
    ASSERT_TRUE(readDesignFile(file, ctx.Design));  // Open
    ctx.DesignTask = 0;
    EXPECT_EQ(ctx.Design.MarkTextX(12), saved.MarkTextX(12));
    EXPECT_EQ(ctx.Design.MarkDotY(1), saved.MarkDotY(1));
    showSheet();
    EXPECT_EQ(label(12)->pos(), labelAt);
    // A dot is re-centred on its stored point at the centring font, then takes the dot font
    // keeping its top-left corner: it may stand a pixel or two from where it was dropped.
    EXPECT_LE((dot(1)->pos() - dotAt).manhattanLength(), 4);
    EXPECT_EQ(label(12)->text(), QStringLiteral("4"));
}

}  // namespace
}  // namespace kolvar::sheets
