// The structure sketch in the running main window: the source popup's items and their one tick,
// the popup on a right-button press over the sketch, a sketch chosen by clicking the box's
// caption, the question before 退出 once a sketch was chosen or cleared, a picture from outside
// the image folder that comes back with its design, a damaged picture library told, and the
// sketch shown whole inside the frame of its box.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/kolvar/MainWindowFixture.h"
#include "picturelib/PictureLibrary.h"
#include "sheets/ui/StrucFigPicker.h"
#include "sheets/ui/TechSheet.h"
#include "shell/MessageCatalog.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

using namespace kolvar;
using kolvar::app::MainWindow;

using SketchMenuTest = kolvar::test::MainWindowFixture;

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

// The picker answered as the user does: a click on the list's row `row`, then on OK.
std::function<int(QDialog&)> pickRow(int row) {
    return [row](QDialog& d) {
        auto& p = dynamic_cast<sheets::StrucFigPicker&>(d);
        test::mouseClick(p.list(), Qt::LeftButton, p.list()->cellRect(row, 1).center());
        test::mouseClick(p.okButton(), Qt::LeftButton, QPoint(5, 5));
        return p.result();
    };
}

// Writes a picture file of 40 x 30 pixels in one colour; false when it could not be written.
bool writePicture(const std::string& file, const QColor& colour) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(QString::fromStdString(file), "PNG");
}

// Writes a picture of a library's size, 320 x 270 pixels: `inner` with a one-pixel ring of
// `edge` around it.
bool writeRingedPicture(const std::string& file, const QColor& edge, const QColor& inner) {
    QImage picture(320, 270, QImage::Format_RGB32);
    picture.fill(edge);
    for (int y = 1; y < picture.height() - 1; ++y)
        for (int x = 1; x < picture.width() - 1; ++x) picture.setPixel(x, y, inner.rgb());
    return picture.save(QString::fromStdString(file), "PNG");
}

// The box as it shows on the screen: its single frame on every side, and inside it the box's
// picture whole, its top and bottom rows and its left and right columns included.
void expectPictureWholeInsideFrame(uikit::PictureBox* box) {
    ASSERT_FALSE(box->picture().isNull());
    const QImage shown = box->grab().toImage();
    const QImage picture = box->picture().toImage();
    ASSERT_EQ(shown.size(), QSize(324, 274));
    ASSERT_EQ(picture.size(), QSize(320, 270));
    const QRgb frame = QColor(Qt::black).rgb();
    for (int x = 0; x < shown.width(); ++x) {
        ASSERT_EQ(shown.pixel(x, 0), frame) << "top frame at " << x;
        ASSERT_EQ(shown.pixel(x, shown.height() - 1), frame) << "bottom frame at " << x;
    }
    for (int y = 0; y < shown.height(); ++y) {
        ASSERT_EQ(shown.pixel(0, y), frame) << "left frame at " << y;
        ASSERT_EQ(shown.pixel(shown.width() - 1, y), frame) << "right frame at " << y;
    }
    // Every pixel of the picture, one pixel in from the box's corner.
    int covered = 0;
    QPoint first;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (shown.pixel(x + 1, y + 1) == picture.pixel(x, y)) continue;
            if (covered++ == 0) first = QPoint(x, y);
        }
    }
    EXPECT_EQ(covered, 0) << "first at " << first.x() << "," << first.y();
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
        EXPECT_EQ(p.MSFlexGrid2_Click(), kNoProblem);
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

// A sketch taken over in the picker (from either library or a picture file) or cleared is a
// change of the design: 退出 then asks the save question before the window ends.
TEST_F(SketchMenuTest, ChoosingOrClearingASketchMarksTheDesignChanged) {
    MainWindow& w = run();
    QLabel* caption = test::control<QLabel>(w, QStringLiteral("lblLine"));
    runDialog = pickRow(1);
    test::TempDir pictures;
    ASSERT_TRUE(writePicture(pictures / "coil.png", Qt::darkCyan));
    dialogs.answerOpen(pictures / "coil.png");

    const struct {
        const char* item;
        bool clear;
    } steps[] = {{"mnuSelectStrucList", false},
                 {"mnuSelectStrucListBW", false},
                 {"mnuSelectStrucDlg", false},
                 {"mnuSelectStrucClear", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        ctx.clearDesignMark();  // as a save leaves it
        box.clear();
        test::action(w, QString::fromUtf8(step.item))->trigger();
        if (!step.clear) {
            test::mouseClick(caption, Qt::LeftButton, QPoint(5, 5));
            EXPECT_FALSE(test::part<sheets::TechSheet>(w).sketch()->picture().isNull());
        }
        box.answer(MessageAnswer::No);
        test::action(w, QStringLiteral("mnuFileExit"))->trigger();
        ASSERT_EQ(box.shown().size(), 1u) << codesText();
        EXPECT_EQ(box.shown()[0].text, std::string(catalogText(1080)));
        EXPECT_TRUE(w.isVisible()) << "the answer No keeps the window";
    }
    EXPECT_EQ(ctx.Design.SketchFile, "");
}

// A picture chosen from a folder other than Image/ comes back when its design is saved and
// opened again, and shows its name only.
TEST_F(SketchMenuTest, PictureFromAnyFolderComesBackWithItsDesign) {
    MainWindow& w = run();
    test::TempDir pictures;
    ASSERT_TRUE(writePicture(pictures / "coil.png", QColor(200, 120, 40)));
    test::action(w, QStringLiteral("mnuSelectStrucDlg"))->trigger();
    dialogs.answerOpen(pictures / "coil.png");
    test::mouseClick(test::control<QLabel>(w, QStringLiteral("lblLine")), Qt::LeftButton, QPoint(5, 5));
    QLabel* name = test::control<QLabel>(w, QStringLiteral("Label1_18"));
    EXPECT_EQ(name->text(), QStringLiteral("coil.png"));

    const std::string file = path("User/sketch.Vqd");
    dialogs.answerSave(file);
    test::action(w, QStringLiteral("mnuFileSaveAs"))->trigger();
    ASSERT_TRUE(std::filesystem::exists(file)) << codesText();
    test::action(w, QStringLiteral("mnuFileNew"))->trigger();
    uikit::PictureBox* sketch = test::part<sheets::TechSheet>(w).sketch();
    ASSERT_TRUE(sketch->picture().isNull());
    dialogs.answerOpen(file);
    test::action(w, QStringLiteral("mnuFileOpen"))->trigger();
    EXPECT_EQ(sketch->picture().size(), QSize(40, 30)) << codesText();
    EXPECT_EQ(sketch->picture().toImage().pixel(3, 3), QColor(200, 120, 40).rgb());
    EXPECT_EQ(name->text(), QStringLiteral("coil.png"));
    EXPECT_EQ(ctx.Design.SketchSource, 1);
    const std::vector<int> codes = box.codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1342), 0) << codesText();
}

// A design that names a library sketch, opened with a damaged colour library: the user is told,
// the design opens, and nothing of the file runs.
TEST_F(SketchMenuTest, DamagedLibraryAtOpenIsToldAndTheDesignOpens) {
    MainWindow& w = run();
    test::action(w, QStringLiteral("mnuSelectStrucList"))->trigger();
    runDialog = pickRow(0);
    test::mouseClick(test::control<QLabel>(w, QStringLiteral("lblLine")), Qt::LeftButton, QPoint(5, 5));
    const std::string file = path("User/library.Vqd");
    dialogs.answerSave(file);
    test::action(w, QStringLiteral("mnuFileSaveAs"))->trigger();
    ASSERT_TRUE(std::filesystem::exists(file));

    const std::string lib = picturelib::libraryPath(ctx.Dirs.ProgramDir, picturelib::Library::Colour);
    std::string bytes = test::readBytes(lib);
    test::writeBytes(lib, bytes.substr(0, bytes.size() / 3));
    box.clear();
    dialogs.answerOpen(file);
    test::action(w, QStringLiteral("mnuFileOpen"))->trigger();
    // (The empty inputs of the design also give their own message; the library is told once.)
    const std::vector<int> codes = box.codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1342), 1) << codesText();
    EXPECT_EQ(ctx.Design.SketchFile, "JK-C-1.BMP");
    EXPECT_EQ(test::control<QLabel>(w, QStringLiteral("Label1_18"))->text(), QStringLiteral("JK-C-1.BMP"));
    EXPECT_TRUE(test::part<sheets::TechSheet>(w).sketch()->picture().isNull());
}

// The frame of the sketch box covers none of the picture: a picture of a library's size stands
// whole inside it, in the picker's preview and on the technical sheet.
TEST_F(SketchMenuTest, TheSketchStandsWholeInsideItsFrame) {
    MainWindow& w = run();
    w.runCommand("mnuViewTech");
    QLabel* caption = test::control<QLabel>(w, QStringLiteral("lblLine"));
    uikit::PictureBox* sketch = test::part<sheets::TechSheet>(w).sketch();

    // A picture file with a red ring: the ring shows inside the frame on the sheet.
    test::TempDir pictures;
    ASSERT_TRUE(writeRingedPicture(pictures / "ring.png", Qt::red, Qt::blue));
    test::action(w, QStringLiteral("mnuSelectStrucDlg"))->trigger();
    dialogs.answerOpen(pictures / "ring.png");
    test::mouseClick(caption, Qt::LeftButton, QPoint(5, 5));
    {
        SCOPED_TRACE("picture file on the technical sheet");
        expectPictureWholeInsideFrame(sketch);
        EXPECT_EQ(sketch->grab().toImage().pixel(1, 1), QColor(Qt::red).rgb());
    }

    // A library picture, previewed in the picker and taken over.
    test::action(w, QStringLiteral("mnuSelectStrucList"))->trigger();
    runDialog = [](QDialog& d) {
        auto& p = dynamic_cast<sheets::StrucFigPicker&>(d);
        test::mouseClick(p.list(), Qt::LeftButton, p.list()->cellRect(0, 1).center());
        {
            SCOPED_TRACE("library picture in the preview");
            expectPictureWholeInsideFrame(p.preview());
        }
        test::mouseClick(p.okButton(), Qt::LeftButton, QPoint(5, 5));
        return p.result();
    };
    test::mouseClick(caption, Qt::LeftButton, QPoint(5, 5));
    ASSERT_EQ(ctx.Design.SketchBitmap, 101);
    SCOPED_TRACE("library picture on the technical sheet");
    expectPictureWholeInsideFrame(sketch);
}

}  // namespace
