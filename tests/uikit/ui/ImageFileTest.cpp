// The reader of the pictures the user names: a picture within the bounds is read whole; a file
// or a picture beyond them is refused as too large before it is decoded (a header that claims
// more pixels is never decoded); what is there but no picture is unreadable, and a path that
// names nothing is missing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>

#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "uikit/ui/ImageFile.h"

namespace kolvar::uikit {
namespace {

std::string pngOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST(ImageFile, PicturesBeyondTheBoundsAreRefusedAsTooLargeBeforeDecoding) {
    test::uiApp();
    test::TempDir dir;
    const auto file = [&](const char* name, const std::string& bytes) {
        test::writeBytes(dir / name, bytes);
        return dir / name;
    };
    const auto link = [&](const std::filesystem::path& at, const std::filesystem::path& to) {
        std::filesystem::create_symlink(to, at);
        return at;
    };
    const auto sparse = [&](const char* name, uintmax_t bytes) {
        test::writeBytes(dir / name, "head");
        std::filesystem::resize_file(dir / name, bytes);
        return dir / name;
    };
    constexpr int kSide = kMaxPictureSide;
    const struct Case {
        const char* what;
        std::string path;
        ImageRead result;
        QSize size;
    } cases[] = {
        {"a picture at the bound", file("edge.png", pngOf(kSide, 3)), ImageRead::Ok, QSize(kSide, 3)},
        {"the same standing", file("tall.png", pngOf(3, kSide)), ImageRead::Ok, QSize(3, kSide)},
        {"a header one pixel wider",
         file("wide.png", test::pngHeader(kSide + 1, 1)),
         ImageRead::TooLarge,
         {}},
        {"a header one pixel taller",
         file("high.png", test::pngHeader(1, kSide + 1)),
         ImageRead::TooLarge,
         {}},
        {"a header of 6000 x 6000", file("huge.png", test::pngHeader(6000, 6000)), ImageRead::TooLarge, {}},
        {"a file one byte over the bound",
         sparse("long.bmp", kMaxPictureFileBytes + 1),
         ImageRead::TooLarge,
         {}},
        {"a file of a gigabyte", sparse("giga.bmp", uintmax_t{1} << 30), ImageRead::TooLarge, {}},
        {"bytes that are no picture", file("junk.png", "not a picture"), ImageRead::Unreadable, {}},
        {"no file", dir / "gone.png", ImageRead::Missing, {}},
        {"a link to nothing", link(dir / "nowhere.png", dir / "gone.png"), ImageRead::Missing, {}},
        {"a folder", dir.path().string(), ImageRead::Unreadable, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = test::bytesReadByProcess();
        const ImageFile read = readImageFile(c.path);
        // A file past the bound is not read: what is read is the head of a file at most, and the
        // pictures within the bounds here are far smaller than a megabyte.
        EXPECT_LT(test::bytesReadByProcess() - before, uint64_t{1} << 20);
        EXPECT_EQ(read.result, c.result);
        if (c.result == ImageRead::Ok)
            EXPECT_EQ(read.image.size(), c.size);
        else
            EXPECT_TRUE(read.image.isNull());
    }
}

}  // namespace
}  // namespace kolvar::uikit
