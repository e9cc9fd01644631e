#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWindow>

#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowEngineHost.h"
#include "app/kolvar/WindowInputs.h"
#include "base/Gbk.h"
#include "sheets/ui/MakeSheet.h"
#include "sheets/ui/TechSheet.h"
#include "shell/DesignFile.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;

namespace {

class LeadOutFigure : public kolvar::test::MainWindowFixture {
protected:
    // A designed 220 V to 12 V 2 A + 6 V 1 A transformer, as a design command leaves it.
    app::MainWindow& designed() {
        app::MainWindow& w = run();
        DesignRecord& d = ctx.Design;
        auto row = [&d](bool pri, int r, const char* s, const char* e, float v, float c) {
            if (pri) {
                d.PriLeadNo(r, 0) = fixedText(s, 6);
                d.PriLeadNo(r, 1) = fixedText(e, 6);
                d.PrimaryTable(r, DesignCol::PriVolt) = v;
                d.PrimaryTable(r, DesignCol::PriTurns) = 1500;
            } else {
                d.SecLeadNo(r, 0) = fixedText(s, 6);
                d.SecLeadNo(r, 1) = fixedText(e, 6);
                d.SecondaryTable(r, DesignCol::SecVolt) = v;
                d.SecondaryTable(r, DesignCol::SecCur) = c;
                d.SecondaryTable(r, DesignCol::SecTurns) = 90;
            }
        };
        row(true, 0, "1", "2", 220, 0);
        row(false, 0, "3", "4", 12, 2);
        row(false, 1, "5", "6", 6, 1);
        // The winding grids show the same table, so the refresh link's gather finds it there.
        const std::vector<const char*> pri = {"1", "", "2", "", "220"};
        const std::vector<std::vector<const char*>> sec = {{"3", "", "4", "", "12", "2"},
                                                           {"5", "", "6", "", "6", "1"}};
        for (size_t c = 0; c < pri.size(); ++c)
            test::part<app::WindowInputs>(w)
                .grid(entry::InputGrid::Primary)
                .setTextMatrix(0, static_cast<int>(c), pri[c]);
        for (size_t r = 0; r < sec.size(); ++r)
            for (size_t c = 0; c < sec[r].size(); ++c)
                test::part<app::WindowInputs>(w)
                    .grid(entry::InputGrid::Secondary)
                    .setTextMatrix(static_cast<int>(r), static_cast<int>(c), sec[r][c]);
        d.SecLeadColor(0, 0) = 0x0000FF;
        ctx.DesignTask = 1;
        test::part<app::WindowEngineHost>(w).clearMakeSheet(ctx);
        test::part<app::WindowEngineHost>(w).drawElecFig(ctx);
        ctx.Settings.MarkLabelSel = 1;
        ctx.Settings.MarkSizeSel = 3;
        d.MarkLabelMode = 1;
        d.MarkSize = 3;
        d.IsoTable = "EI1";
        return w;
    }
    static QLabel* dot(app::MainWindow& w, int k) {
        return test::control<QLabel>(w, QStringLiteral("lblColor_%1").arg(k));
    }
    static QLabel* label(app::MainWindow& w, int k) {
        return test::control<QLabel>(w, QStringLiteral("lblDsc_%1").arg(k));
    }
};

// A design's first showing computes the figure on the stock picture the schematic chose: six
// leads, labels and dots on the rails.
TEST_F(LeadOutFigure, FirstShowingComputesTheFigureOnTheStockPicture) {
    app::MainWindow& w = designed();
    EXPECT_EQ(test::part<sheets::MakeSheet>(w).sheetsState().mMarkFigName, "mk240.gif");
    w.runCommand("mnuViewMake");
    EXPECT_EQ(ctx.Settings.DefMarkFigFile, ctx.Dirs.ImageDir + "mk240.gif");
    auto* image = test::control<uikit::PictureBox>(w, QStringLiteral("Image1"));
    EXPECT_EQ(image->picture().size(), QSize(140, 240));
    EXPECT_EQ(image->size(), QSize(140, 240));  // its own size, not stretched
    EXPECT_EQ(ctx.Settings.LineFig(1), 240);
    EXPECT_EQ(ctx.Settings.LineFig(2), 180);
    EXPECT_EQ(test::part<sheets::MakeSheet>(w).imageTop(), 4087.5);
    EXPECT_EQ(ctx.Design.MarkTextY(1), 5213);
    EXPECT_EQ(ctx.Design.MarkDotX(11), 13470);
    for (int k : {1, 2, 11, 12, 13, 14}) {
        EXPECT_TRUE(label(w, k)->isVisible()) << k;
        EXPECT_FALSE(label(w, k)->text().isEmpty()) << k;
    }
    EXPECT_EQ(label(w, 11)->text(), QStringLiteral("3"));
    EXPECT_TRUE(label(w, 3)->text().isEmpty());
    // The insulation layers of the configuration are listed, and the winding grids filled.
    EXPECT_FALSE(test::grid(w, QStringLiteral("MSFlexGrid10"))->data().TextMatrix(0, 0).empty());
    EXPECT_EQ(test::grid(w, QStringLiteral("MSFlexGrid9"))->data().TextMatrix(1, 0), "5");
    EXPECT_EQ(test::box(w, QStringLiteral("txtMakeModule"))->text(), QStringLiteral("顺绕"));
}

// A drag by mouse events stores its place, marks the design changed and survives a sheet switch.
TEST_F(LeadOutFigure, ADragStoresThePlaceMarksTheDesignAndSurvivesASheetSwitch) {
    app::MainWindow& w = designed();
    w.show();
    w.runCommand("mnuViewMake");
    ctx.DesignDirty = false;
    QLabel* d11 = dot(w, 11);
    const QPoint start = d11->pos();
    const int32_t x0 = ctx.Design.MarkDotX(11), y0 = ctx.Design.MarkDotY(11);
    const QPoint at(3, 3);
    test::sendMouse(d11, QEvent::MouseButtonPress, Qt::LeftButton, at);
    auto* proxy = test::control<QLabel>(w, QStringLiteral("LabelShape"));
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
    EXPECT_TRUE(ctx.DesignDirty);

    // A sheet switch restores the stored places (the dot re-centred on its stored point).
    const int32_t storedX = ctx.Design.MarkDotX(11), storedY = ctx.Design.MarkDotY(11);
    w.runCommand("mnuViewTech");
    w.runCommand("mnuViewMake");
    EXPECT_EQ(ctx.Design.MarkDotX(11), storedX);
    EXPECT_EQ(ctx.Design.MarkDotY(11), storedY);
    EXPECT_LE((dot(w, 11)->pos() - (start + QPoint(-10, 20))).manhattanLength(), 2);

    // A press and release in place stores the label's anchor (its right edge for slot 1).
    ctx.DesignDirty = false;
    const int32_t anchor = ctx.Design.MarkTextX(1);
    test::mouseClick(label(w, 1), Qt::LeftButton, QPoint(2, 2));
    EXPECT_EQ(ctx.Design.MarkTextX(1), anchor);
    EXPECT_FALSE(ctx.DesignDirty);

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
TEST_F(LeadOutFigure, ADragThroughTheWindowsOwnMouseRoutingMovesTheLabel) {
    app::MainWindow& w = designed();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.runCommand("mnuViewMake");
    QLabel* l1 = label(w, 1);
    ASSERT_TRUE(l1->isVisible());
    const QPoint start = l1->pos();
    QWindow* win = w.windowHandle();
    const QPoint at = l1->mapTo(&w, QPoint(3, 3));
    QTest::mousePress(win, Qt::LeftButton, {}, at);
    QTest::mouseMove(win, at + QPoint(-5, -20));
    QTest::mouseMove(win, at + QPoint(-10, -40));
    QTest::mouseRelease(win, Qt::LeftButton, {}, at + QPoint(-10, -40));
    EXPECT_TRUE(l1->isVisible());
    EXPECT_FALSE(test::control<QLabel>(w, QStringLiteral("LabelShape"))->isVisible());
    EXPECT_EQ(l1->pos(), start + QPoint(-10, -40));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // A second drag on another item works the same way.
    QLabel* d11 = dot(w, 11);
    const QPoint dotStart = d11->pos();
    const QPoint dotAt = d11->mapTo(&w, QPoint(3, 3));
    QTest::mousePress(win, Qt::LeftButton, {}, dotAt);
    QTest::mouseMove(win, dotAt + QPoint(4, 12));
    QTest::mouseRelease(win, Qt::LeftButton, {}, dotAt + QPoint(4, 12));
    EXPECT_TRUE(d11->isVisible());
    EXPECT_EQ(d11->pos(), dotStart + QPoint(4, 12));
    EXPECT_EQ(l1->pos(), start + QPoint(-10, -40));
}

// A dragged label and dot are kept in the design file: written, emptied, read back and shown
// as an opened design (a restore), they stand where they were dropped.
TEST_F(LeadOutFigure, DraggedPlacesComeBackFromTheDesignFile) {
    app::MainWindow& w = designed();
    w.show();
    w.runCommand("mnuViewMake");
    const QPoint at(3, 3);
    for (QLabel* item : {label(w, 12), dot(w, 1)}) {
        test::sendMouse(item, QEvent::MouseButtonPress, Qt::LeftButton, at);
        test::sendMouse(item, QEvent::MouseMove, Qt::LeftButton, at + QPoint(6, 25));
        test::sendMouse(item, QEvent::MouseButtonRelease, Qt::LeftButton, at + QPoint(6, 25));
    }
    const QPoint labelAt = label(w, 12)->pos(), dotAt = dot(w, 1)->pos();
    const DesignRecord saved = ctx.Design;
    const std::string file = aside / "dragged.Vqd";
    ASSERT_TRUE(writeDesignFile(file, ctx.Design));

    ctx.Design = DesignRecord();  // New
    w.runCommand("mnuViewTech");
    ASSERT_TRUE(readDesignFile(file, ctx.Design));  // Open
    ctx.DesignTask = 0;
    EXPECT_EQ(ctx.Design.MarkTextX(12), saved.MarkTextX(12));
    EXPECT_EQ(ctx.Design.MarkDotY(1), saved.MarkDotY(1));
    w.runCommand("mnuViewMake");
    EXPECT_EQ(label(w, 12)->pos(), labelAt);
    // A dot is re-centred on its stored point at the centring font, then takes the dot font
    // keeping its top-left corner: it may stand a pixel or two from where it was dropped.
    EXPECT_LE((dot(w, 1)->pos() - dotAt).manhattanLength(), 4);
    EXPECT_EQ(label(w, 12)->text(), QStringLiteral("4"));
}

// The figure menu: 17 items, check marks on a press, "无色标", the own figure with a cancelled
// dialog, and a stock name from another folder.
TEST_F(LeadOutFigure, FigureMenuCommands) {
    app::MainWindow& w = designed();
    w.show();
    w.runCommand("mnuViewMake");
    QMenu* menu = test::popup(w, QStringLiteral("mnuMarkF"));
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{"顶视", "底视", "更换视图", "自定义出线图", "-", "编号标注", "电压标注",
                                     "电流标注", "电压电流标注", "无标注", "-", "小色标", "较小色标",
                                     "中色标", "较大色标", "大色标", "无色标"}));
    auto item = [menu](const char* name) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QString::fromUtf8(name)) return a;
        return static_cast<QAction*>(nullptr);
    };
    auto* image = test::control<uikit::PictureBox>(w, QStringLiteral("Image1"));
    test::sendMouse(image, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    EXPECT_TRUE(item("mnuMarkFTop")->isChecked());
    EXPECT_TRUE(item("mnuMarkFNumb")->isChecked());
    EXPECT_TRUE(item("mnuMarkFColorM")->isChecked());

    ctx.DesignDirty = false;
    item("mnuMarkFColorNO")->trigger();
    EXPECT_EQ(ctx.Design.MarkSize, 0);
    EXPECT_TRUE(ctx.DesignDirty);
    EXPECT_LT(dot(w, 11)->x(), 0);  // off the figure
    EXPECT_TRUE(label(w, 11)->isVisible());
    test::sendMouse(image, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    EXPECT_TRUE(item("mnuMarkFColorNO")->isChecked());

    item("mnuMarkFBottom")->trigger();
    EXPECT_EQ(ctx.Design.MarkView, -1);
    EXPECT_EQ(test::control<QLabel>(w, QStringLiteral("Label1_54"))->text(), QStringLiteral("底视"));

    // Own figure, dialog cancelled: mode 5, size 0, dots hidden, the picture as it was.
    const std::string before = ctx.Design.MarkFigFile;
    dialogs.answerOpen(std::nullopt);
    item("mnuMarkFFigSelf")->trigger();
    EXPECT_EQ(ctx.Design.MarkLabelMode, 5);
    EXPECT_EQ(ctx.Design.MarkSize, 0);
    EXPECT_EQ(ctx.Design.MarkFigFile, before);
    EXPECT_FALSE(dot(w, 1)->isVisible());

    // "mk360.gif" from another folder gets the stock height, and becomes the figure file.
    const std::string other = aside / "mk360.gif";
    std::filesystem::copy_file(path("Image/mk360.gif"), other);
    dialogs.answerOpen(other);
    item("mnuMarkFFigChg")->trigger();
    EXPECT_EQ(ctx.Design.MarkFigFile, other);
    EXPECT_EQ(ctx.Settings.DefMarkFigFile, other);
    EXPECT_EQ(image->height(), 360);
    EXPECT_EQ(ctx.Settings.LineFig(1), 360);

    // A later showing of the same design keeps the chosen picture and the stored layout.
    w.runCommand("mnuViewTech");
    w.runCommand("mnuViewMake");
    EXPECT_EQ(ctx.Settings.DefMarkFigFile, other);
    EXPECT_EQ(image->height(), 360);
}

// A missing insulation database is told once, by the production view, not by a later command.
TEST_F(LeadOutFigure, APendingCodeIsShownOnceByTheProductionView) {
    app::MainWindow& w = designed();
    std::filesystem::remove(path("Lib/IsoMLib.mdb"));
    const size_t before = box.codes().size();
    w.runCommand("mnuViewMake");
    ASSERT_EQ(box.codes().size(), before + 1);
    EXPECT_EQ(box.codes().back(), 2002);
    EXPECT_EQ(ctx.LastMessageCode, 0);
    w.runCommand(QStringLiteral("mnuViewTech"));
    emit test::part<sheets::TechSheet>(w).schematicRequested();  // the refresh link
    EXPECT_EQ(box.codes().size(), before + 1);
}

// An opened design whose stored picture is gone: 1330 once, by the production view.
TEST_F(LeadOutFigure, AMissingStoredPictureIsToldOnceByTheProductionView) {
    app::MainWindow& w = designed();
    ctx.DesignTask = 0;
    ctx.Settings.DefMarkFigFile = aside / "gone.gif";
    const size_t before = box.codes().size();
    w.runCommand("mnuViewMake");
    ASSERT_EQ(box.codes().size(), before + 1);
    EXPECT_EQ(box.codes().back(), 1330);
    emit test::part<sheets::TechSheet>(w).schematicRequested();
    w.runCommand("mnuViewEmulPlus");
    EXPECT_EQ(box.codes().size(), before + 1);
}

}  // namespace
