// mkmarkfig <folder>: draws the stock pictures of the lead-out figure and writes them as
// mk200.gif, mk240.gif, ..., mk480.gif into the folder.
//
// Each picture is 140 pixels wide and as many pixels tall as its number. It shows the finished
// transformer seen from the top: the laminated core as a band across the middle, the coil on
// its bobbin above and below it, and a lead-exit rail down each side where the lead-out figure
// puts its colour dots (primary dots about x 11..22, secondary dots about x 106..117). The
// labels stand outside the picture. Leads are spread over the band y 30 .. H - 30 at a pitch
// that follows their number, so the rails carry no pin marks; a taller picture is the same body
// for more leads. Light tones, so that the coloured dots and black labels stand out.
//
// Drawing uses only the colours of a fixed 16-colour palette and no antialiasing, so every
// pixel maps exactly to a palette index and a second run writes the same bytes.
#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 140;
constexpr std::array<int, 8> kSizes = {200, 240, 280, 320, 360, 400, 440, 480};

// The palette (RGB); index 0 is the background.
enum Ink {
    Paper,
    RailFill,
    RailEdge,
    RailSlot,
    BobbinFill,
    BobbinEdge,
    CoilFill,
    CoilTurn,
    CoilEdge,
    CoreFill,
    CoreLine,
    CoreEdge,
    Shadow,
    Rivet,
};
constexpr std::array<QRgb, 16> kPalette = {
    0xFFFFFF,            // paper
    0xF5EDDC,            // rail fill (light bobbin plastic)
    0xC9B48A,            // rail edge
    0xEADDC2,            // rail slot
    0xF8F1E4,            // bobbin flange
    0xCDBE9F,            // bobbin edge
    0xF6DCC2,            // coil (light copper)
    0xEBC6A2,            // coil turns
    0xD2A47C,            // coil edge
    0xE3E8EE,            // core (light steel)
    0xCCD4DE,            // laminations
    0x9FAAB8,            // core edge
    0xEEEEEE,            // shadow
    0xB7C0CC,            // rivets
    0xFFFFFF, 0xFFFFFF,  // unused
};

QColor ink(Ink i) {
    return QColor::fromRgb(kPalette[static_cast<size_t>(i)]);
}

void box(QPainter& p, int x1, int y1, int x2, int y2, Ink fill, Ink edge) {
    p.fillRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1, ink(fill));
    p.setPen(ink(edge));
    p.drawRect(x1, y1, x2 - x1, y2 - y1);
}

QImage draw(int h) {
    QImage img(kWidth, h, QImage::Format_RGB32);
    img.fill(ink(Paper));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Bobbin flange under everything: the body between the rails.
    box(p, 3, 6, 125, h - 7, BobbinFill, BobbinEdge);

    // Lead-exit rails down each side (the dots sit on them).
    for (int x : {5, 100}) {
        box(p, x, 12, x + 23, h - 13, RailFill, RailEdge);
        p.fillRect(x + 3, 16, 18, h - 32, ink(RailSlot));
    }

    // The coil between the rails, wound across; its turns as fine lines.
    const int coilL = 32, coilR = 96, coilT = 16, coilB = h - 17;
    box(p, coilL, coilT, coilR, coilB, CoilFill, CoilEdge);
    p.setPen(ink(CoilTurn));
    for (int y = coilT + 3; y < coilB - 1; y += 3) p.drawLine(coilL + 1, y, coilR - 1, y);

    // The laminated core across the middle of the body, between the rails: the yokes over the
    // coil and the stack edges, laminations as vertical lines.
    const int coreH = 44 + (h - 200) / 8;
    const int coreT = (h - coreH) / 2, coreB = coreT + coreH - 1;
    const int coreL = 29, coreR = 99;
    p.fillRect(coreL + 2, coreT + 3, coreR - coreL + 1, coreH, ink(Shadow));
    box(p, coreL, coreT, coreR, coreB, CoreFill, CoreEdge);
    p.setPen(ink(CoreLine));
    for (int x = coreL + 3; x < coreR - 1; x += 3) p.drawLine(x, coreT + 1, x, coreB - 1);
    p.setPen(ink(CoreEdge));
    p.drawLine(coreL + 1, coreT + 5, coreR - 1, coreT + 5);
    p.drawLine(coreL + 1, coreB - 5, coreR - 1, coreB - 5);
    // Rivets through the stack at its corners.
    for (int x : {coreL + 6, coreR - 6})
        for (int y : {coreT + 12, coreB - 12}) box(p, x - 2, y - 2, x + 2, y + 2, Rivet, CoreEdge);
    p.end();
    return img;
}

bool writeGif(const QImage& img, const std::string& path) {
    int error = 0;
    // Opened here so that the file gets the usual permissions (readable by all).
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    GifFileType* gif = EGifOpenFileHandle(fd, &error);
    if (!gif) {
        close(fd);
        return false;
    }
    std::array<GifColorType, 16> colours{};
    for (size_t i = 0; i < kPalette.size(); ++i)
        colours[i] = {static_cast<GifByteType>(qRed(kPalette[i])),
                      static_cast<GifByteType>(qGreen(kPalette[i])),
                      static_cast<GifByteType>(qBlue(kPalette[i]))};
    ColorMapObject* map = GifMakeMapObject(16, colours.data());
    bool ok = map && EGifPutScreenDesc(gif, img.width(), img.height(), 4, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) == GIF_OK;
    std::string row(static_cast<size_t>(img.width()), '\0');
    for (int y = 0; ok && y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFF;
            size_t index = 0;
            while (index < kPalette.size() && kPalette[index] != c) ++index;
            if (index == kPalette.size()) {
                std::fprintf(stderr, "mkmarkfig: colour %06X is not in the palette\n", c);
                ok = false;
                break;
            }
            row[static_cast<size_t>(x)] = static_cast<char>(index);
        }
        ok = ok && EGifPutLine(gif, reinterpret_cast<GifPixelType*>(row.data()), img.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkmarkfig <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // a build machine has no display
    QGuiApplication app(argc, argv);
    const std::string folder = argv[1];
    for (int size : kSizes) {
        const std::string path = folder + "/mk" + std::to_string(size) + ".gif";
        if (!writeGif(draw(size), path)) {
            std::fprintf(stderr, "mkmarkfig: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
