#include <gtest/gtest.h>

#include <QImageReader>
#include <QProcess>
#include <numbers>

#include "sheets/ui/PainterCanvas.h"
#include "sheets/ui/RemarkCommands.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"

namespace kolvar::test {
namespace {

constexpr int kSizes[] = {200, 240, 280, 320, 360, 400, 440, 480};

// Every stock picture of the lead-out figure is staged, reads as a GIF, is 140 pixels wide and
// as tall as its number; the generator writes the same bytes again.
TEST(MarkPictures, StagedReadableSizedAndReproducible) {
    uiApp();
    TempDir again;
    QProcess gen;
    gen.start(QStringLiteral(KOLVAR_MKMARKFIG), {QString::fromStdString(again.str())});
    ASSERT_TRUE(gen.waitForFinished(test::kHangGuardMs));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    for (int size : kSizes) {
        const std::string name = "mk" + std::to_string(size) + ".gif";
        const auto staged = stagedProgramDir() / "Image" / name;
        QImageReader reader(QString::fromStdString(staged.string()));
        EXPECT_EQ(reader.format(), QByteArray("gif")) << name;
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull()) << name << ": " << reader.errorString().toStdString();
        EXPECT_EQ(img.width(), 140) << name;
        EXPECT_EQ(img.height(), size) << name;
        const std::string bytes = readBytes(staged);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(readBytes(again.path() / name), bytes) << name;
    }
}

// The painter's primitives land where the schematic's pixels say.
TEST(PainterCanvas, DrawsLinesFilledBarsArcsAndTextsInPicturePixels) {
    uiApp();
    sheets::PainterCanvas c(262, 409);
    c.line(64, 114, 94, 114);
    c.rectangle(110, 89, 113, 300);
    // A right half centred at (94, 119): its rightmost point is at x 99.
    c.arc(94, 119, 5, 1.5 * std::numbers::pi, 0.54 * std::numbers::pi);
    c.setDotted(true);
    c.line(84, 79, 150, 79);
    c.setDotted(false);
    c.text(174, 84, "12V");
    const QImage img = c.finish();
    auto dark = [&img](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(64, 114));
    EXPECT_TRUE(dark(94, 114));
    EXPECT_FALSE(dark(64, 115));
    for (int x = 110; x <= 113; ++x) EXPECT_TRUE(dark(x, 200)) << x;  // filled bar
    EXPECT_FALSE(dark(114, 200));
    EXPECT_TRUE(dark(99, 119) || dark(98, 119));  // the arc's right edge
    EXPECT_FALSE(dark(89, 119));                  // a right half leaves the left side open
    int dotted = 0;
    for (int x = 84; x <= 150; ++x) dotted += dark(x, 79);
    EXPECT_GT(dotted, 10);
    EXPECT_LT(dotted, 60);
    // The text stands below its top: nothing above y 84, ink within the 12-pixel line.
    int ink = 0;
    for (int y = 84; y < 96; ++y)
        for (int x = 174; x < 192; ++x) ink += dark(x, y);
    EXPECT_GT(ink, 5);
    for (int x = 174; x < 192; ++x) EXPECT_FALSE(dark(x, 83));
}

}  // namespace
}  // namespace kolvar::test

// A remark save proposes a remark name after the dialog's last use, never a design file's.
TEST(RemarkNames, ASaveProposesARemarkNameNeverADesignFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"/u/甲公司.Dsc", "/u/甲公司.Dsc"},
        {"/u/a.DSC", "/u/a.DSC"},
        {"/u/2.Vqd", "/u/2.Dsc"},
        {"/u/2.VQD", "/u/2.Dsc"},
        {"/u/x.vqd.txt", ""},
        {"/u/x.bmp", ""},
        {"Vqd", ""},
        {"", ""},
    };
    for (const auto& [last, proposed] : cases)
        EXPECT_EQ(kolvar::sheets::remarkNameAfter(last), proposed) << last;
}
