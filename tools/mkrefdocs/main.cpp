// mkrefdocs: writes Help/IronSize.html, LineSpComp.html and LineTension.html from the
// staged libraries, with the dimensioned lamination sketch the core table refers to.
// Usage: mkrefdocs <Lib folder> <Help folder>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <exception>

#include "RefDocs.h"

namespace {

const char* kSketch = "EILamination.png";

// An EI48 lamination (a 48, b 32, c 24, d 16, e 32, f 8 mm) at 5 pixels per mm with its six
// dimensions. Drawn the same on every run so the build output does not change.
QImage drawSketch() {
    const double k = 5, a = 48, b = 32, c = 24, d = 16, e = 32, f = 8, w = (e - d) / 2;
    QImage img(520, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double x0 = 140, y0 = 60;  // top-left of the E
    auto X = [&](double mm) { return x0 + mm * k; };
    auto Y = [&](double mm) { return y0 + mm * k; };
    QPolygonF eShape;
    for (auto [px, py] : std::initializer_list<std::pair<double, double>>{{0, 0},
                                                                          {a, 0},
                                                                          {a, b},
                                                                          {a - f, b},
                                                                          {a - f, f},
                                                                          {a - f - w, f},
                                                                          {a - f - w, b},
                                                                          {f + w, b},
                                                                          {f + w, f},
                                                                          {f, f},
                                                                          {f, b},
                                                                          {0, b}})
        eShape << QPointF(X(px), Y(py));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(200, 210, 225));
    p.drawPolygon(eShape);
    const double gap = 1.2;  // the I piece drawn just apart from the E
    p.drawRect(QRectF(X(0), Y(b + gap), a * k, f * k));

    QFont font(QStringLiteral("Sans"), 11);
    p.setFont(font);
    p.setPen(QPen(QColor(160, 30, 30), 1));
    auto hdim = [&](double from, double to, double yPx, const QString& label) {
        p.drawLine(QPointF(X(from), yPx), QPointF(X(to), yPx));
        p.drawLine(QPointF(X(from), yPx - 5), QPointF(X(from), yPx + 5));
        p.drawLine(QPointF(X(to), yPx - 5), QPointF(X(to), yPx + 5));
        p.drawText(QRectF(X(from), yPx - 20, (to - from) * k, 16), Qt::AlignCenter, label);
    };
    // A vertical dimension with its letter on the left (-1) or the right (+1) of the line.
    auto vdim = [&](double from, double to, double xPx, const QString& label, int side) {
        p.drawLine(QPointF(xPx, Y(from)), QPointF(xPx, Y(to)));
        p.drawLine(QPointF(xPx - 5, Y(from)), QPointF(xPx + 5, Y(from)));
        p.drawLine(QPointF(xPx - 5, Y(to)), QPointF(xPx + 5, Y(to)));
        const double left = side < 0 ? xPx - 26 : xPx + 6;
        p.drawText(QRectF(left, Y(from), 20, (to - from) * k), Qt::AlignCenter, label);
    };
    hdim(0, a, y0 - 20, QStringLiteral("a"));
    hdim(f + w, f + w + d, Y(b) - 8, QStringLiteral("d"));
    hdim(f, a - f, Y(b + gap + f) + 40, QStringLiteral("e"));
    hdim(0, f, Y(b + gap + f) + 40, QStringLiteral("f"));
    hdim(f, f + w, Y(f + c / 2), QStringLiteral("w"));
    vdim(0, b, x0 - 24, QStringLiteral("b"), -1);
    vdim(f, b, X(a) + 24, QStringLiteral("c"), +1);
    vdim(b + gap, b + gap + f, X(a) + 24, QStringLiteral("f"), +1);
    p.drawText(QRectF(0, img.height() - 28, img.width(), 20), Qt::AlignCenter,
               QStringLiteral("EI 冲片：E 片 (上) 与 I 片 (下)，w = (e − d)/2"));
    p.end();
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkrefdocs <Lib folder> <Help folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string helpDir = argv[2];
    const QString sketchPath = QString::fromStdString(helpDir + "/" + kSketch);
    if (!drawSketch().save(sketchPath, "PNG")) {
        std::fprintf(stderr, "mkrefdocs: cannot write %s\n", qPrintable(sketchPath));
        return 1;
    }
    try {
        kolvar::refdocs::writeDocuments(argv[1], helpDir, kSketch);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "mkrefdocs: %s\n", ex.what());
        return 1;
    }
    return 0;
}
