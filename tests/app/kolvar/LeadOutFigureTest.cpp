// The lead-out figure in the running window, where a case crosses parts: the figure popup's items
// are the window's commands, and what the production sheet's fill could not do is told once by
// the window's view command, not again by the technical sheet's refresh link or another view.
// The figure's computing and dragging are tested beside the sheet, in tests/sheets/ui.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <filesystem>

#include "app/kolvar/MainWindowFixture.h"
#include "app/kolvar/WindowEngineHost.h"
#include "app/kolvar/WindowInputs.h"
#include "record/LeadFixture.h"  // tests/record
#include "sheets/ui/TechSheet.h"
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
        test::designTwoOutputs(d);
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

    ctx.clearDesignMark();
    item("mnuMarkFColorNO")->trigger();
    EXPECT_EQ(ctx.Design.MarkSize, 0);
    EXPECT_TRUE(ctx.designDirty());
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

// The figure's picture is told by what is wrong with it: a path that names nothing (1330), and
// something there that gives no picture (1370): a file of no picture, a file that cannot be read,
// a named pipe. Both figure commands leave the picture, the design's figure file and the
// settings' as they were; a design that names such a picture tells it when the production sheet
// shows it.
TEST_F(LeadOutFigure, APictureIsToldByWhatIsWrongWithIt) {
    app::MainWindow& w = designed();
    w.show();
    w.runCommand("mnuViewMake");
    test::writeBytes(aside / "note.gif", "no picture at all");
    const std::string pipe = aside / "pipe.gif";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int told;
    };
    // Reading a process's memory from address 0 fails: a regular file whose read fails, for any
    // user.
    std::vector<Case> cases = {
        {aside / "note.gif", 1370}, {"/proc/self/mem", 1370}, {pipe, 1370}, {aside / "gone.gif", 1330}};
    if (::geteuid() != 0) {
        std::filesystem::copy_file(path("Image/mk240.gif"), aside / "locked.gif");
        ::chmod((aside / "locked.gif").c_str(), 0);
        cases.push_back({aside / "locked.gif", 1370});
    }
    const test::Watchdog watchdog;
    auto* image = test::control<uikit::PictureBox>(w, QStringLiteral("Image1"));
    ASSERT_FALSE(image->picture().isNull());
    for (const Case& c : cases) {
        for (const char* command : {"mnuMarkFFigChg", "mnuMarkFFigSelf"}) {
            SCOPED_TRACE(c.path + " " + command);
            const QImage shown = image->picture().toImage();
            const std::string figure = ctx.Design.MarkFigFile, stored = ctx.Settings.DefMarkFigFile;
            box.clear();
            dialogs.answerOpen(c.path);
            w.runCommand(command);
            EXPECT_EQ(box.codes(), std::vector<int>{c.told});
            EXPECT_EQ(image->picture().toImage(), shown);
            EXPECT_EQ(ctx.Design.MarkFigFile, figure);
            EXPECT_EQ(ctx.Settings.DefMarkFigFile, stored);
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " named by an opened design");
        w.runCommand("mnuViewTech");
        ctx.DesignTask = 0;
        ctx.Settings.DefMarkFigFile = c.path;
        box.clear();
        w.runCommand("mnuViewMake");
        EXPECT_EQ(box.codes(), std::vector<int>{c.told});
    }
}

}  // namespace
