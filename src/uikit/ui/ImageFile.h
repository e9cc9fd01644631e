// Pictures that the user names (the lead-out base picture, a structure sketch) are read through
// the one file check of the program: only a regular file is opened, and the open never waits
// on a named pipe. Qt's own loading by path would open whatever the path names.
#pragma once

#include <QImage>
#include <cstddef>
#include <string>

namespace kolvar::uikit {

// The largest picture taken, each way: the sketch box shows 324 x 274 pixels and the lead-out
// figure 140 pixels across and at most 585 down, both at 1:1, so a larger picture shows a corner
// of itself at best. A picture is measured from its header before it is decoded: one of more
// pixels is refused without the time and memory its decoding would take.
inline constexpr int kMaxPictureSide = 2048;
// The largest picture file read: the largest picture taken, uncompressed at 32 bits a pixel,
// with room for its headers. A larger file is refused at once, without reading it.
inline constexpr size_t kMaxPictureFileBytes =
    size_t{4} * kMaxPictureSide * kMaxPictureSide + (size_t{1} << 20);

// What a read found: a picture, nothing at the path (Missing), something there that gives no
// picture (Unreadable: no regular file, a file that cannot be read, or bytes that are no picture
// Qt reads), or a file or picture beyond the bounds above (TooLarge).
enum class ImageRead { Ok, Missing, Unreadable, TooLarge };
struct ImageFile {
    ImageRead result = ImageRead::Unreadable;
    QImage image;  // null unless Ok
};

ImageFile readImageFile(const std::string& path);

}  // namespace kolvar::uikit
