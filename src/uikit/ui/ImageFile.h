// Pictures that the user names (the lead-out base picture, a structure sketch) are read through
// the one file check of the program: only a regular file is opened, and the open never waits
// on a named pipe. Qt's own loading by path would open whatever the path names.
#pragma once

#include <QImage>
#include <string>

namespace kolvar::uikit {

// The largest picture file read: a sketch box shows 324 x 274 pixels and the lead-out figure 140
// pixels across, and an uncompressed photograph of 20 million pixels still fits. A larger file
// is refused at once, without reading it.
inline constexpr size_t kMaxPictureFileBytes = size_t{64} << 20;

// The picture in the file at `path`; a null image when the path is no regular file, the file is
// larger than kMaxPictureFileBytes or its bytes are no picture Qt reads.
QImage readImageFile(const std::string& path);

}  // namespace kolvar::uikit
