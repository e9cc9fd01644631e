// The schematic's canvas in the window: a QPainter on a white picture of the schematic box's
// size. Texts stand with their top-left corner at the point given, in the form's plain font
// (12 px, 6 px per single-byte character, the width the label alignment assumes); the core
// rectangles are filled; the dotted style is a dotted pen.
#pragma once

#include <QImage>
#include <QPainter>

#include "sheets/FigCanvas.h"

namespace kolvar::sheets {

class PainterCanvas : public FigCanvas {
public:
    PainterCanvas(int width, int height);
    ~PainterCanvas() override;

    void clear() override;
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double x1, double y1, double x2, double y2) override;
    void arc(double cx, double cy, double radius, double start, double end) override;
    void text(double x, double y, const std::string& utf8) override;
    void setDotted(bool dotted) override;
    bool dotted() const override { return dotted_; }

    // The picture as drawn so far (ends the painting).
    QImage finish();

private:
    QImage image_;
    QPainter painter_;
    bool dotted_ = false;
};

}  // namespace kolvar::sheets
