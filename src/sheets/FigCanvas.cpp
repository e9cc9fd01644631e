#include "sheets/FigCanvas.h"

namespace kolvar::sheets {

void RecordingCanvas::clear() {
    items_.push_back({.kind = Kind::Clear, .dotted = dotted_});
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2) {
    items_.push_back({.kind = Kind::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .dotted = dotted_});
}

void RecordingCanvas::rectangle(double x1, double y1, double x2, double y2) {
    items_.push_back({.kind = Kind::Rectangle, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .dotted = dotted_});
}

void RecordingCanvas::arc(double cx, double cy, double radius, double start, double end) {
    items_.push_back({.kind = Kind::Arc,
                      .x1 = cx,
                      .y1 = cy,
                      .radius = radius,
                      .start = start,
                      .end = end,
                      .dotted = dotted_});
}

void RecordingCanvas::text(double x, double y, const std::string& utf8) {
    items_.push_back({.kind = Kind::Text, .x1 = x, .y1 = y, .text = utf8, .dotted = dotted_});
}

std::vector<RecordingCanvas::Primitive> RecordingCanvas::of(Kind kind) const {
    std::vector<Primitive> out;
    for (const Primitive& p : items_)
        if (p.kind == kind) out.push_back(p);
    return out;
}

}  // namespace kolvar::sheets
