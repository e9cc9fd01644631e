#include "uikit/ui/ImageFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "base/Record.h"

namespace kolvar::uikit {

namespace {

bool withinBounds(const QSize& size) {
    return size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide;
}

}  // namespace

ImageFile readImageFile(const std::string& path) {
    ImageFile out;
    if (pathKind(path) == PathKind::Missing) {
        out.result = ImageRead::Missing;
        return out;
    }
    std::string bytes;
    switch (readFileWithin(path, bytes, kMaxPictureFileBytes)) {
        case FileRead::Ok:
            break;
        case FileRead::TooLarge:
            out.result = ImageRead::TooLarge;
            return out;
        case FileRead::Unreadable:
            return out;
    }
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header's size, read before any pixel: a picture larger than the bounds is not decoded.
    const QSize size = reader.size();
    if (size.isValid() && !withinBounds(size)) {
        out.result = ImageRead::TooLarge;
        return out;
    }
    // A format that states no size up front is held to the same memory while it decodes.
    reader.setAllocationLimit(static_cast<int>((kMaxPictureFileBytes >> 20) + 1));
    QImage image = reader.read();
    if (image.isNull()) return out;
    if (!withinBounds(image.size())) {
        out.result = ImageRead::TooLarge;
        return out;
    }
    out.image = std::move(image);
    out.result = ImageRead::Ok;
    return out;
}

}  // namespace kolvar::uikit
