#include "uikit/ui/ImageFile.h"

#include <QByteArray>

#include "base/Record.h"

namespace kolvar::uikit {

QImage readImageFile(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes, kMaxPictureFileBytes)) return {};
    return QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace kolvar::uikit
