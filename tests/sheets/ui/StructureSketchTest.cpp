// The structure sketch of the technical sheet and its picture picker, on the offscreen platform:
// the picker's list and preview, what "确定(&S)", the close box and Escape take over, the file
// source through the scripted open dialog, "清除图像" and the restore of a saved design.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engdata/AppContext.h"
#include "picturelib/PictureLibrary.h"
#include "sheets/ui/StrucFigPicker.h"
#include "sheets/ui/TechSheet.h"
#include "shell/DesignFile.h"
#include "shell/FileDialogSeam.h"
#include "shell/Helpers.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "shell/ScriptedFileDialogs.h"
#include "shell/ScriptedMessageBox.h"
#include "shell/SettingsFile.h"
#include "support/Controls.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "uikit/ui/DialogRunner.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::sheets {
namespace {

using test::mouseClick;

class SketchTest : public ::testing::Test {
protected:
    SketchTest() {
        test::uiApp();
        ctx.Dirs.setProgramDir(prog.dir().string() + "/");
        ctx.Settings.SketchSel = 2;
        owner = std::make_unique<QWidget>();
        owner->setWindowTitle(QStringLiteral("Kolvar 标题"));
        sheet = new TechSheet(ctx, pickers, owner.get());
    }

    std::string lib(picturelib::Library l) const { return picturelib::libraryPath(ctx.Dirs.ProgramDir, l); }
    QImage libraryImage(int32_t source, int32_t id) const {
        const std::string path = picturelib::libraryPathForSource(ctx.Dirs.ProgramDir, source);
        return picturePixmap(picturelib::readPicture(path, id).picture).toImage();
    }
    QImage sketchImage() const { return sheet->sketch()->picture().toImage(); }
    QString label() const { return sheet->sketchName()->text(); }

    // A sketch chosen from the colour list beforehand, to see what a later step keeps.
    void chooseColourRow(int row) {
        ctx.Settings.SketchSel = 2;
        pickers.script = [row](StrucFigPicker& p) {
            p.list()->setRow(row);
            EXPECT_EQ(p.MSFlexGrid2_Click(), kNoProblem);
            p.Command1_Click();
        };
        tell(box, sheet->lblLine_Click(dlg, box));
    }

    // The sketch pickers the sheet shows, driven by `script` instead of a person.
    struct Pickers : uikit::DialogRunner {
        std::function<void(StrucFigPicker&)> script;
        int run(QDialog& dialog) override {
            if (script) script(dynamic_cast<StrucFigPicker&>(dialog));
            return dialog.result();
        }
    } pickers;
    test::ProgramCopy prog;
    AppContext ctx;
    ScriptedFileDialogs dialogs;
    CommonDialog dlg{dialogs};
    ScriptedMessageBox box;
    std::unique_ptr<QWidget> owner;
    TechSheet* sheet = nullptr;
};

TEST_F(SketchTest, PickerListsEveryPictureOfItsLibrary) {
    const struct {
        int32_t source;
        int rows;
        const char* first;
        const char* last;
    } cases[] = {{2, 63, "JK-C-1", "ZS-W-3"}, {3, 33, "JK-C", "ZS-W-1"}};
    for (const auto& c : cases) {
        StrucFigPicker picker(ctx.Dirs.ProgramDir, c.source, box, owner.get());
        uikit::FlexGrid* list = picker.list();
        ASSERT_EQ(list->Rows(), c.rows);
        EXPECT_EQ(list->Cols(), 2);
        EXPECT_EQ(list->TextMatrix(0, 0), QStringLiteral("1"));
        EXPECT_EQ(list->TextMatrix(0, 1), QString::fromUtf8(c.first));
        EXPECT_EQ(list->TextMatrix(c.rows - 1, 0), QString::number(c.rows));
        EXPECT_EQ(list->TextMatrix(c.rows - 1, 1), QString::fromUtf8(c.last));
        EXPECT_EQ(list->cellAlignment(5, 1), uikit::FlexGrid::AlignCenterCenter);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Kolvar 标题"));
        EXPECT_FALSE(picker.okButton()->isEnabled()) << "nothing to take over yet";
        EXPECT_EQ(picker.okButton()->text(), QStringLiteral("确定(&S)"));
        EXPECT_EQ(test::control<QLabel>(picker, QStringLiteral("Label1"))->text(),
                  QStringLiteral("结构图浏览选择"));
        auto* head = test::control<uikit::FlexGrid>(picker, QStringLiteral("MSFlexGrid1"));
        EXPECT_EQ(head->TextMatrix(0, 0), QStringLiteral("序号"));
        EXPECT_EQ(head->TextMatrix(0, 1), QStringLiteral("图名"));
        EXPECT_EQ(picker.minimumSize(), picker.maximumSize()) << "fixed size";
        EXPECT_FALSE(picker.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
}

TEST_F(SketchTest, ClickedRowPreviewsItsPicture) {
    StrucFigPicker picker(ctx.Dirs.ProgramDir, 2, box, owner.get());
    picker.show();
    uikit::FlexGrid* list = picker.list();
    mouseClick(list, Qt::LeftButton, list->cellRect(0, 1).center());
    EXPECT_EQ(picker.bitmap(), 101);
    EXPECT_EQ(picker.preview()->picture().toImage(), libraryImage(2, 101));
    EXPECT_TRUE(picker.okButton()->isEnabled());
    list->setRow(62);
    EXPECT_EQ(picker.MSFlexGrid2_Click(), kNoProblem);
    EXPECT_EQ(picker.bitmap(), 163);
    EXPECT_EQ(picker.preview()->picture().toImage(), libraryImage(2, 163));
    EXPECT_NE(libraryImage(2, 101), libraryImage(2, 163));
    // The preview is the library's bitmap at 1:1.
    EXPECT_EQ(picker.preview()->picture().size(), QSize(320, 270));
    picker.close();
}

// The list shows 16 rows at a time; the wheel, the scroll bar, the keys and the mouse reach every
// picture of both libraries, and the last one is taken over with "确定(&S)".
TEST_F(SketchTest, EveryPictureIsReachedByWheelKeysAndMouse) {
    const struct {
        int32_t source;
        int rows;
        const char* last;
    } cases[] = {{2, 63, "ZS-W-3.BMP"}, {3, 33, "ZS-W-1.BMP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ctx.Settings.SketchSel = c.source;
        const int last = c.rows - 1;
        pickers.script = [&](StrucFigPicker& p) {
            p.show();
            uikit::FlexGrid* list = p.list();
            auto lastVisibleRow = [list] {
                int shown = -1;
                for (int r = 0; r < list->Rows(); ++r)
                    if (list->cellRect(r, 1).top() >= 0 && list->cellRect(r, 1).bottom() < list->height())
                        shown = r;
                return shown;
            };
            ASSERT_TRUE(list->verticalScrollBar()->isVisible());
            EXPECT_LT(lastVisibleRow(), last) << "the list is longer than it shows";
            // The wheel turned towards the user scrolls down, away from the user back up.
            auto turn = [list](int delta) {
                const QPointF at = list->cellRect(2, 1).center();
                QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(list, &wheel);
            };
            turn(-120);
            EXPECT_EQ(list->TopRow(), 3);
            for (int i = 0; i < 30; ++i) turn(-120);
            EXPECT_EQ(lastVisibleRow(), last) << "the wheel reaches the end";
            turn(120);
            EXPECT_LT(lastVisibleRow(), last);
            // A click on the scroll bar's track below its handle pages down.
            QScrollBar* bar = list->verticalScrollBar();
            bar->setValue(0);
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
            EXPECT_GT(bar->value(), 0);
            EXPECT_GT(list->TopRow(), 0);

            // The keys move the current row and preview it; the list follows.
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Home);
            EXPECT_EQ(p.bitmap(), 101);
            EXPECT_EQ(list->TopRow(), 0);
            QTest::keyClick(list, Qt::Key_Down);
            EXPECT_EQ(p.bitmap(), 102);
            QTest::keyClick(list, Qt::Key_PageDown);
            EXPECT_GT(p.bitmap(), 110);
            QTest::keyClick(list, Qt::Key_End);
            EXPECT_EQ(p.bitmap(), 101 + last);
            EXPECT_EQ(lastVisibleRow(), last);
            EXPECT_EQ(p.preview()->picture().toImage(), libraryImage(c.source, 101 + last));
            QTest::keyClick(list, Qt::Key_PageUp);
            EXPECT_LT(p.bitmap(), 101 + last);

            // The mouse: the last row, once scrolled into view, is clicked and taken over.
            for (int i = 0; i < 30; ++i) turn(-120);
            ASSERT_EQ(lastVisibleRow(), last);
            QTest::mouseClick(list, Qt::LeftButton, {}, list->cellRect(last, 1).center());
            EXPECT_EQ(p.bitmap(), 101 + last);
            QTest::mouseClick(p.okButton(), Qt::LeftButton);
        };
        tell(box, sheet->lblLine_Click(dlg, box));
        EXPECT_EQ(ctx.Design.SketchSource, c.source);
        EXPECT_EQ(ctx.Design.SketchBitmap, 101 + last);
        EXPECT_EQ(ctx.Design.SketchFile, c.last);
        EXPECT_EQ(label(), QString::fromUtf8(c.last));
        EXPECT_EQ(sketchImage(), libraryImage(c.source, 101 + last));
    }
    EXPECT_TRUE(box.codes().empty());
}

// Page Down and Page Up move the current row by the rows the list shows, from the current row,
// also when the wheel has scrolled that row out of sight above or below: the row they reach is
// previewed and scrolled into view.
TEST_F(SketchTest, PageKeysMoveAPageFromTheCurrentRowAfterTheWheel) {
    StrucFigPicker picker(ctx.Dirs.ProgramDir, 2, box, owner.get());
    picker.show();
    uikit::FlexGrid* list = picker.list();
    auto shown = [list](int row) {
        const QRect r = list->cellRect(row, 1);
        return r.height() > 0 && r.top() >= 0 && r.bottom() < list->height();
    };
    auto turn = [list](int delta, int times) {
        const QPointF at = list->cellRect(list->TopRow(), 1).center();
        for (int i = 0; i < times; ++i) {
            QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
        }
    };
    int page = 0;
    for (int r = 0; r < list->Rows(); ++r) page += shown(r);
    ASSERT_EQ(page, 16);
    list->setFocus();
    const struct {
        int from;   // the current row before
        int wheel;  // the wheel's turns (negative: towards the user, down the list)
        Qt::Key key;
        int to;
    } cases[] = {
        {1, -5, Qt::Key_PageDown, 17},  // the current row scrolled away above
        {40, -30, Qt::Key_PageUp, 24},  // above again, going up
        {50, 30, Qt::Key_PageUp, 34},   // below, going up
        {5, 0, Qt::Key_PageDown, 21},   // in sight
        {55, 0, Qt::Key_PageDown, 62},  // the last page stops at the last row
        {10, 0, Qt::Key_PageUp, 0},     // the first stops at the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from row " << c.from << ", " << c.wheel << " turns");
        list->setRow(c.from);
        turn(c.wheel < 0 ? -120 : 120, std::abs(c.wheel));
        ASSERT_EQ(shown(c.from), c.wheel == 0) << "the wheel scrolls the row away";
        QTest::keyClick(list, c.key);
        EXPECT_EQ(list->Row(), c.to);
        EXPECT_EQ(picker.bitmap(), 101 + c.to);
        EXPECT_TRUE(shown(c.to));
    }
    EXPECT_TRUE(box.codes().empty());
}

// A damaged library in the program folder: the picker still opens with its numbers, and the user
// is told once, when the list is filled; the rows clicked and reached by key show nothing and
// say nothing more.
TEST_F(SketchTest, DamagedLibraryIsToldOnceAndThePickerGoesOn) {
    const std::string path = lib(picturelib::Library::Colour);
    const std::string bytes = test::readBytes(path);
    test::writeBytes(path, bytes.substr(0, bytes.size() / 2));
    pickers.script = [this](StrucFigPicker& p) {
        p.show();
        EXPECT_EQ(box.codes(), (std::vector<int>{1342}));
        EXPECT_EQ(p.list()->Rows(), 63);
        EXPECT_EQ(p.list()->TextMatrix(62, 0), QStringLiteral("63"));
        EXPECT_EQ(p.list()->TextMatrix(0, 1), QString());
        QTest::mouseClick(p.list(), Qt::LeftButton, {}, p.list()->cellRect(0, 1).center());
        EXPECT_TRUE(p.preview()->picture().isNull());
        p.list()->setFocus();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up})
            QTest::keyClick(p.list(), key);
        EXPECT_EQ(p.bitmap(), 162) << "the keys still move and preview";
        EXPECT_TRUE(p.preview()->picture().isNull());
        p.close();
    };
    tell(box, sheet->lblLine_Click(dlg, box));
    EXPECT_EQ(box.codes(), (std::vector<int>{1342}));
    EXPECT_EQ(ctx.Design.SketchFile, "");
}

// A library that is there but cannot be read (here a link to a process's memory, whose read
// fails for any user; a file without read permission when the tests run as an ordinary user) is
// told as unreadable (1371), not as missing or damaged: by the picker once, which still opens
// with its numbers, and by the sketch box when a design names one of its pictures.
TEST_F(SketchTest, AnUnreadableLibraryIsToldAsUnreadable) {
    const std::string path = lib(picturelib::Library::Colour);
    const std::string shipped = test::readBytes(path);
    std::vector<std::pair<std::string, std::function<void()>>> ways = {{"a read that fails", [&] {
                                                                            std::filesystem::remove(path);
                                                                            std::filesystem::create_symlink(
                                                                                "/proc/self/mem", path);
                                                                        }}};
    if (::geteuid() != 0) ways.push_back({"no read permission", [&] { ::chmod(path.c_str(), 0); }});
    for (const auto& [what, make] : ways) {
        SCOPED_TRACE(what);
        make();
        box.clear();
        pickers.script = [this](StrucFigPicker& p) {
            p.show();
            EXPECT_EQ(box.codes(), (std::vector<int>{1371}));
            EXPECT_EQ(p.list()->Rows(), 63);
            EXPECT_EQ(p.list()->TextMatrix(0, 1), QString());
            p.close();
        };
        tell(box, sheet->lblLine_Click(dlg, box));
        EXPECT_EQ(box.codes(), (std::vector<int>{1371}));
        ctx.Design.SketchSource = 2;
        ctx.Design.SketchBitmap = 101;
        ctx.Design.SketchFile = "JK-C-1.BMP";
        EXPECT_EQ(sheet->showDesign(), Problem{msg::PictureLibraryNoAccess});
        EXPECT_TRUE(sheet->sketch()->picture().isNull());
        std::filesystem::remove(path);
        test::writeBytes(path, shipped);
    }
}

// A picture library is held to what a library of this program can take (32 MB, the shipped
// colour library being 13 MB): one at the bound (the shipped library with bytes after it) is read
// once for the list, and its pictures preview from those bytes without a further read; a file one
// byte larger, or of 256 MB, is refused before a byte of it is read and told as too large (1363),
// by the picker once and by the sketch box when a design names one of its pictures. What is
// measured is the bytes the process reads, which the load of the machine does not change: a
// refusal reads far less than a megabyte, the window's own small reads with it.
TEST_F(SketchTest, ALibraryLargerThanAnyOfOursIsRefusedUnreadAndTold) {
    constexpr uint64_t kBound = uint64_t{32} << 20;
    constexpr uint64_t kNothingOfIt = uint64_t{1} << 20;
    const std::string path = lib(picturelib::Library::Colour);
    const std::string shipped = test::readBytes(path);
    ASSERT_LT(shipped.size(), kBound);
    const struct {
        const char* what;
        uint64_t size;
        std::vector<int> told;
    } cases[] = {
        {"at the bound", kBound, {}},
        {"one byte over it", kBound + 1, {1363}},
        {"256 MB", uint64_t{256} << 20, {1363}},
    };
    const test::Watchdog watchdog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What one look at the library reads: the whole of it when it is taken, nothing of it
        // when it is refused.
        const uint64_t once = c.told.empty() ? c.size : 0;
        test::writeBytes(path, shipped);
        std::filesystem::resize_file(path, c.size);
        box.clear();
        uint64_t previewsRead = 0;
        pickers.script = [&](StrucFigPicker& p) {
            p.show();
            EXPECT_EQ(box.codes(), c.told);
            EXPECT_EQ(p.list()->TextMatrix(62, 1), c.told.empty() ? QStringLiteral("ZS-W-3") : QString());
            p.list()->setFocus();
            const uint64_t listed = test::bytesReadByProcess();
            for (int row = 0; row < 5; ++row) {
                QTest::keyClick(p.list(), row == 0 ? Qt::Key_Home : Qt::Key_Down);
                EXPECT_EQ(p.preview()->picture().isNull(), !c.told.empty());
            }
            previewsRead = test::bytesReadByProcess() - listed;
            p.close();
        };
        const uint64_t before = test::bytesReadByProcess();
        tell(box, sheet->lblLine_Click(dlg, box));
        const uint64_t pickerRead = test::bytesReadByProcess() - before;
        EXPECT_GE(pickerRead, once);
        EXPECT_LT(pickerRead, once + kNothingOfIt);
        EXPECT_LT(previewsRead, kNothingOfIt);
        EXPECT_EQ(box.codes(), c.told);

        ctx.Design.SketchSource = 2;
        ctx.Design.SketchBitmap = 101;
        ctx.Design.SketchFile = "JK-C-1.BMP";
        const uint64_t drawn = test::bytesReadByProcess();
        const Problem problem = sheet->showDesign();
        const uint64_t drawRead = test::bytesReadByProcess() - drawn;
        EXPECT_GE(drawRead, once);
        EXPECT_LT(drawRead, once + kNothingOfIt);
        EXPECT_EQ(problem, c.told.empty() ? kNoProblem : Problem{msg::PictureLibraryTooLarge});
        EXPECT_EQ(sheet->sketch()->picture().isNull(), !c.told.empty());
    }
}

// The library is read once, for the list: the previews come from those bytes, so a library
// taken away while the picker is open still previews and hands its pictures over.
TEST_F(SketchTest, PickerReadsItsLibraryOnceForListAndPreviews) {
    pickers.script = [this](StrucFigPicker& p) {
        std::filesystem::remove(lib(picturelib::Library::Colour));
        p.show();
        p.list()->setFocus();
        QTest::keyClick(p.list(), Qt::Key_Down);
        QTest::keyClick(p.list(), Qt::Key_Down);
        EXPECT_EQ(p.bitmap(), 103);
        EXPECT_FALSE(p.preview()->picture().isNull());
        QTest::mouseClick(p.okButton(), Qt::LeftButton);
    };
    const QImage want = libraryImage(2, 103);
    tell(box, sheet->lblLine_Click(dlg, box));
    EXPECT_TRUE(box.codes().empty());
    EXPECT_EQ(ctx.Design.SketchFile, "JK-C-3.BMP");
    EXPECT_EQ(sketchImage(), want);
}

TEST_F(SketchTest, OkTakesSourceIdNameAndPictureOverTogether) {
    chooseColourRow(0);
    EXPECT_EQ(ctx.Design.SketchSource, 2);
    EXPECT_EQ(ctx.Design.SketchBitmap, 101);
    EXPECT_EQ(ctx.Design.SketchFile, "JK-C-1.BMP");
    EXPECT_EQ(label(), QStringLiteral("JK-C-1.BMP"));
    EXPECT_EQ(sketchImage(), libraryImage(2, 101));

    ctx.Settings.SketchSel = 3;
    pickers.script = [](StrucFigPicker& p) {
        p.list()->setRow(12);
        EXPECT_EQ(p.MSFlexGrid2_Click(), kNoProblem);
        p.Command1_Click();
    };
    tell(box, sheet->lblLine_Click(dlg, box));
    EXPECT_EQ(ctx.Design.SketchSource, 3);
    EXPECT_EQ(ctx.Design.SketchBitmap, 113);
    EXPECT_EQ(ctx.Design.SketchFile, "JK-C-1.BMP");
    EXPECT_EQ(sketchImage(), libraryImage(3, 113));
}

// The close box and Escape take nothing over, also after rows were clicked: the source and id
// stay with the sketch that is shown.
TEST_F(SketchTest, CloseBoxAndEscapeChangeNothing) {
    chooseColourRow(3);
    const QImage before = sketchImage();
    for (int how = 0; how < 2; ++how) {
        ctx.Settings.SketchSel = 3;
        pickers.script = [how](StrucFigPicker& p) {
            p.show();
            p.list()->setRow(20);
            EXPECT_EQ(p.MSFlexGrid2_Click(), kNoProblem);
            if (how == 0) {
                p.close();
            } else {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&p, &esc);
            }
            EXPECT_FALSE(p.isVisible());
        };
        tell(box, sheet->lblLine_Click(dlg, box));
        EXPECT_EQ(ctx.Design.SketchSource, 2);
        EXPECT_EQ(ctx.Design.SketchBitmap, 104);
        EXPECT_EQ(ctx.Design.SketchFile, "JK-C-4.BMP");
        EXPECT_EQ(label(), QStringLiteral("JK-C-4.BMP"));
        EXPECT_EQ(sketchImage(), before);
    }
}

TEST_F(SketchTest, OkBeforeAnyRowTakesNothingOver) {
    pickers.script = [](StrucFigPicker& p) {
        EXPECT_FALSE(p.okButton()->isEnabled());
        p.okButton()->click();  // a disabled button does not click
        p.Command1_Click();     // and the command itself refuses an empty preview
        EXPECT_FALSE(p.choice());
    };
    tell(box, sheet->lblLine_Click(dlg, box));
    EXPECT_EQ(ctx.Design.SketchFile, "");
    EXPECT_EQ(label(), QString());
    EXPECT_EQ(ctx.Design.SketchSource, 0);
}

TEST_F(SketchTest, MissingLibraryListsNumbersWithEmptyNamesAndDrawsNothing) {
    std::filesystem::remove(lib(picturelib::Library::Colour));
    StrucFigPicker picker(ctx.Dirs.ProgramDir, 2, box, owner.get());
    ASSERT_EQ(picker.list()->Rows(), 63);
    EXPECT_EQ(picker.list()->TextMatrix(62, 0), QStringLiteral("63"));
    EXPECT_EQ(picker.list()->TextMatrix(62, 1), QString());
    picker.list()->setRow(0);
    EXPECT_EQ(picker.MSFlexGrid2_Click(), kNoProblem);
    EXPECT_TRUE(picker.preview()->picture().isNull());
    // The missing library is found once, for the list, and returned to the opener, which tells it
    // (see DamagedLibraryIsToldOnceAndThePickerGoesOn): the picker shows no box of its own.
    EXPECT_EQ(picker.listProblem(), Problem{msg::PictureLibraryUnreadable});
    EXPECT_TRUE(box.codes().empty());

    // The sheet's drawing is cleared first and left empty; only a library that cannot be read is
    // a problem.
    const Problem unreadable{msg::PictureLibraryUnreadable};
    const struct {
        int32_t source, id;
        bool drawn;
        Problem problem;
    } draws[] = {
        {3, 101, true, kNoProblem}, {2, 101, false, unreadable},  // the colour library is missing
        {3, 101, true, kNoProblem}, {3, 134, false, kNoProblem},  // beyond the monochrome library
        {3, 101, true, kNoProblem}, {1, 101, false, kNoProblem},  // a picture file is not a library's
    };
    for (const auto& d : draws) {
        SCOPED_TRACE(testing::Message() << "source " << d.source << " id " << d.id);
        ctx.Design.SketchSource = d.source;
        EXPECT_EQ(sheet->DrawStrucBmp(d.id), d.problem);
        EXPECT_EQ(sheet->sketch()->picture().isNull(), !d.drawn);
    }
}

TEST_F(SketchTest, FileSourceTakesThePictureAndItsNameOnly) {
    test::TempDir elsewhere;
    QImage coil(40, 30, QImage::Format_RGB32);
    coil.fill(QColor(200, 120, 40));
    ASSERT_TRUE(coil.save(QString::fromStdString(elsewhere / "coil.jpg"), "JPG"));
    ctx.Settings.SketchSel = 1;
    dialogs.answerOpen(elsewhere / "coil.jpg");
    tell(box, sheet->lblLine_Click(dlg, box));

    ASSERT_EQ(dialogs.calls().size(), 1u);
    const FileDialogRequest& r = dialogs.calls()[0].request;
    EXPECT_EQ(r.title, "打开图像文件");
    EXPECT_EQ(r.initDir, prog.dir().string() + "/Image");
    EXPECT_EQ(r.fileName, "*.bmp");
    EXPECT_EQ(r.filter,
              "位图文件(*.bmp)|*.bmp|JPEG文件交换格式(*.jpg;*.jpeg)|*.jpg;*.jpeg|图形转换格式(*.gif)|*.gif");
    EXPECT_EQ(label(), QStringLiteral("coil.jpg"));
    // From outside the image folder the design keeps the whole path, so the picture comes back.
    EXPECT_EQ(ctx.Design.SketchFile, elsewhere / "coil.jpg");
    EXPECT_EQ(ctx.Design.SketchSource, 1);
    EXPECT_EQ(sheet->sketch()->picture().size(), QSize(40, 30));
    EXPECT_EQ(sheet->sketchPath(), elsewhere / "coil.jpg");

    // From the image folder it keeps the bare name, as design files always held it; both come
    // back when the design is shown again.
    const std::string inImage = prog.dir().string() + "/Image/coil2.jpg";
    ASSERT_TRUE(coil.save(QString::fromStdString(inImage), "JPG"));
    dialogs.answerOpen(inImage);
    tell(box, sheet->lblLine_Click(dlg, box));
    EXPECT_EQ(ctx.Design.SketchFile, "coil2.jpg");
    for (const std::string& kept : {std::string("coil2.jpg"), elsewhere / "coil.jpg"}) {
        ctx.Design.SketchFile = kept;
        sheet->clearDesign();
        EXPECT_FALSE(sheet->showDesign());
        EXPECT_EQ(sheet->sketch()->picture().size(), QSize(40, 30)) << kept;
        EXPECT_EQ(label(), QString::fromStdString(KolvarModule::FileNameOf(kept)));
    }
}

// A cancelled dialog changes nothing silently; a file that is no picture, or a named pipe (never
// opened: the watchdog ends a run that blocks on it), is told with 1347 and changes nothing.
TEST_F(SketchTest, CancelledDialogOrUnreadableFileChangesNothing) {
    chooseColourRow(0);
    const QImage before = sketchImage();
    test::TempDir elsewhere;
    test::writeBytes(elsewhere.path() / "broken.bmp", "not a picture");
    ASSERT_EQ(::mkfifo((elsewhere / "pipe.bmp").c_str(), 0600), 0);
    ctx.Settings.SketchSel = 1;
    dialogs.answerOpen(std::nullopt);
    dialogs.answerOpen(elsewhere / "broken.bmp");
    dialogs.answerOpen(elsewhere / "pipe.bmp");
    const test::Watchdog watchdog;
    const std::vector<std::vector<int>> told = {{}, {1347}, {1347}};
    for (int i = 0; i < 3; ++i) {
        box.clear();
        tell(box, sheet->lblLine_Click(dlg, box));
        EXPECT_EQ(box.codes(), told[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(ctx.Design.SketchSource, 2);
        EXPECT_EQ(ctx.Design.SketchFile, "JK-C-1.BMP");
        EXPECT_EQ(label(), QStringLiteral("JK-C-1.BMP"));
        EXPECT_EQ(sketchImage(), before);
    }
}

// A file's name of fewer than five characters gives the picture and the record's name, but
// neither the label nor the source.
TEST_F(SketchTest, ShortFileNameStopsBeforeLabelAndSource) {
    test::TempDir elsewhere;
    QImage tiny(8, 8, QImage::Format_RGB32);
    tiny.fill(Qt::black);
    ASSERT_TRUE(tiny.save(QString::fromStdString(elsewhere / "a.bm"), "BMP"));
    ctx.Settings.SketchSel = 1;
    dialogs.answerOpen(elsewhere / "a.bm");
    tell(box, sheet->lblLine_Click(dlg, box));
    EXPECT_EQ(ctx.Design.SketchFile, elsewhere / "a.bm");
    EXPECT_EQ(label(), QString());
    EXPECT_EQ(ctx.Design.SketchSource, 0);
    EXPECT_EQ(sheet->sketch()->picture().size(), QSize(8, 8));
}

TEST_F(SketchTest, ClearKeepsSourceAndIdAndASavedClearedSketchStaysCleared) {
    chooseColourRow(4);
    sheet->mnuSelectStrucClear_Click();
    EXPECT_TRUE(sheet->sketch()->picture().isNull());
    EXPECT_EQ(label(), QString());
    EXPECT_EQ(ctx.Design.SketchFile, "");
    EXPECT_EQ(ctx.Design.SketchSource, 2);
    EXPECT_EQ(ctx.Design.SketchBitmap, 105);

    // Saved and opened again: the sketch step finds no name and brings no picture back.
    AppContext reopened;
    reopened.Dirs = ctx.Dirs;
    ASSERT_TRUE(decodeDesign(encodeDesign(ctx.Design), reopened.Design));
    QWidget w;
    TechSheet fresh(reopened, pickers, &w);
    EXPECT_EQ(fresh.restoreLibrarySketch(), kNoProblem);
    EXPECT_TRUE(fresh.sketch()->picture().isNull());

    // A sketch that was not cleared comes back.
    chooseColourRow(4);
    ASSERT_TRUE(decodeDesign(encodeDesign(ctx.Design), reopened.Design));
    EXPECT_EQ(fresh.restoreLibrarySketch(), kNoProblem);
    EXPECT_EQ(fresh.sketch()->picture().toImage(), libraryImage(2, 105));
    // A library missing at open leaves the sketch empty and is the open's problem to tell; the
    // name stays for the label.
    std::filesystem::remove(lib(picturelib::Library::Colour));
    EXPECT_EQ(fresh.restoreLibrarySketch(), Problem{msg::PictureLibraryUnreadable});
    EXPECT_TRUE(fresh.sketch()->picture().isNull());
    EXPECT_EQ(fresh.showDesign(), Problem{msg::PictureLibraryUnreadable});
    EXPECT_EQ(fresh.sketchName()->text(), QStringLiteral("JK-C-5.BMP"));
    EXPECT_TRUE(fresh.sketch()->picture().isNull());
}

TEST_F(SketchTest, SourceCommandsSaveTheSettingAndTickOneItem) {
    const char* const names[] = {"mnuSelectStrucDlg", "mnuSelectStrucList", "mnuSelectStrucListBW"};
    QAction* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = sheet->sourceMenu()->findChild<QAction*>(QString::fromUtf8(names[i]));
        ASSERT_NE(items[i], nullptr) << names[i];
    }
    void (TechSheet::*commands[])(MessageBoxSeam&) = {&TechSheet::mnuSelectStrucDlg_Click,
                                                      &TechSheet::mnuSelectStrucList_Click,
                                                      &TechSheet::mnuSelectStrucListBW_Click};
    for (int pick : {2, 0, 1}) {
        (sheet->*commands[pick])(box);
        EXPECT_EQ(ctx.Settings.SketchSel, pick + 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->isChecked(), i == pick) << names[i];
        SettingsRecord onDisk;
        ASSERT_TRUE(decodeSettings(test::readBytes(prog.dir() / "Data/Kolvar.dat"), onDisk));
        EXPECT_EQ(onDisk.SketchSel, pick + 1);
    }
}

}  // namespace
}  // namespace kolvar::sheets
