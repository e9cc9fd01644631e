#include "sheets/ui/PainterCanvas.h"

#include <QFontMetricsF>
#include <cmath>
#include <numbers>

#include "uikit/ui/Fonts.h"

namespace kolvar::sheets {

PainterCanvas::PainterCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    painter_.begin(&image_);
    painter_.setFont(uikit::defaultFormFont());
    setDotted(false);
}

PainterCanvas::~PainterCanvas() {
    if (painter_.isActive()) painter_.end();
}

void PainterCanvas::clear() {
    image_.fill(Qt::white);
}

void PainterCanvas::line(double x1, double y1, double x2, double y2) {
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterCanvas::rectangle(double x1, double y1, double x2, double y2) {
    // Both corners are inside the bar, as the old filled box drew it.
    const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    painter_.fillRect(r.adjusted(0, 0, 1, 1), Qt::black);
}

void PainterCanvas::arc(double cx, double cy, double radius, double start, double end) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    double span = std::fmod(end - start, kTwoPi);
    if (span < 0) span += kTwoPi;
    auto sixteenths = [](double rad) {
        return static_cast<int>(std::lround(rad * 180.0 / std::numbers::pi * 16));
    };
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.drawArc(QRectF(cx - radius, cy - radius, 2 * radius, 2 * radius), sixteenths(start),
                     sixteenths(span));
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

void PainterCanvas::text(double x, double y, const std::string& utf8) {
    const QFontMetricsF fm(painter_.font());
    painter_.drawText(QPointF(x, y + fm.ascent()), QString::fromStdString(utf8));
}

void PainterCanvas::setDotted(bool dotted) {
    dotted_ = dotted;
    QPen pen(Qt::black, 1, dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
}

QImage PainterCanvas::finish() {
    if (painter_.isActive()) painter_.end();
    return image_;
}

}  // namespace kolvar::sheets
