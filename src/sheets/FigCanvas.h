// The drawing surface of the sheets' figures, in picture pixels (origin top left, y down).
// The electrical schematic draws through it; the window gives a painter on a white picture,
// the tests a recording of every primitive.
#pragma once

#include <string>
#include <vector>

namespace kolvar::sheets {

class FigCanvas {
public:
    virtual ~FigCanvas() = default;
    // Empties the picture (white).
    virtual void clear() = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // A rectangle with corners (x1, y1) and (x2, y2).
    virtual void rectangle(double x1, double y1, double x2, double y2) = 0;
    // Part of a circle: centre, radius, angles in radians counted counterclockwise on the
    // screen from +x (pi/2 is the top); the arc runs counterclockwise from start to end.
    virtual void arc(double cx, double cy, double radius, double start, double end) = 0;
    // A text (UTF-8) with its top-left corner at (x, y).
    virtual void text(double x, double y, const std::string& utf8) = 0;
    // Dotted or solid lines from now on.
    virtual void setDotted(bool dotted) = 0;
    virtual bool dotted() const = 0;
};

// Keeps every primitive in order, for tests and for comparing two drawings.
class RecordingCanvas : public FigCanvas {
public:
    enum class Kind { Clear, Line, Rectangle, Arc, Text };
    struct Primitive {
        Kind kind = Kind::Clear;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line and rectangle ends; arc centre in x1, y1
        double radius = 0, start = 0, end = 0;  // arcs
        std::string text{};                     // texts, at (x1, y1)
        bool dotted = false;                    // the line style it was drawn with
        friend bool operator==(const Primitive&, const Primitive&) = default;
    };

    void clear() override;
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double x1, double y1, double x2, double y2) override;
    void arc(double cx, double cy, double radius, double start, double end) override;
    void text(double x, double y, const std::string& utf8) override;
    void setDotted(bool dotted) override { dotted_ = dotted; }
    bool dotted() const override { return dotted_; }

    const std::vector<Primitive>& items() const { return items_; }
    std::vector<Primitive> of(Kind kind) const;

private:
    std::vector<Primitive> items_;
    bool dotted_ = false;
};

}  // namespace kolvar::sheets
