// Pictures that the user names (the lead-out base picture, a structure sketch) are read through
// the one file check of the program: only a regular file is opened, and the open never waits
// on a named pipe. Qt's own loading by path would open whatever the path names.
#pragma once

#include <QImage>
#include <string>

namespace kolvar::uikit {

// The picture in the file at `path`; a null image when the path is no regular file or its bytes
// are no picture Qt reads.
QImage readImageFile(const std::string& path);

}  // namespace kolvar::uikit
