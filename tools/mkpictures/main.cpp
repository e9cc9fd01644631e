// mkpictures: draws the structure sketches of the two picture libraries and writes, for each
// library, one bitmap file per picture (at the depth its id asks for) and the assembler source
// that turns them into the data-only shared object: mkpictures <output folder>.
//
// Each picture is 320 x 270 pixels: the assembly named by the picture in a simple engineering
// drawing, with the name, the mounting style and bobbin kind in Chinese at the top and the view
// and lead-out at the bottom. The mounting styles: JK frame-clamped (core held in a clamp frame
// with mounting feet), LS upright (standing on two angle brackets), WS lying (coil axis level,
// strapped to a base plate), ZS printed-board (bobbin with pins soldered into the board). The
// bobbin kinds: C drawer (two sections with a double wall), G one section, W two sections with a
// middle flange. The running number picks the view and the lead-out; the monochrome family-kind
// pictures are overviews (front and side view side by side).
//
// Drawn by QPainter on the offscreen platform; the same build gives the same bytes every run.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "picturelib/Dib.h"
#include "picturelib/PictureCatalog.h"

namespace fs = std::filesystem;
using namespace kolvar::picturelib;

namespace {

enum class View { Front, Side, Top, Section, Overview };
enum class Lead { Flying, Lugs, Pins };

// The key and text that identify the libraries (read by au, used by nothing).
constexpr int32_t kAuKey = 20061;
constexpr const char* kAuText = "Kolvar structure sketch library 1.00";

struct Drawing {
    PictureEntry e;
    Library lib;
    View view = View::Front;
    Lead lead = Lead::Flying;
};

void choose(Drawing& s) {
    const bool zs = s.e.family == "ZS";
    if (s.e.number == 0) {
        s.view = View::Overview;
        s.lead = zs ? Lead::Pins : Lead::Flying;
        return;
    }
    if (zs) {
        static const View v[] = {View::Front, View::Side, View::Top};
        s.view = v[(s.e.number - 1) % 3];
        s.lead = Lead::Pins;
        return;
    }
    if (s.lib == Library::Mono) {
        s.view = s.e.number == 1 ? View::Front : View::Side;
        s.lead = s.e.number == 1 ? Lead::Flying : Lead::Lugs;
        return;
    }
    static const View v[] = {View::Front, View::Side, View::Front, View::Top, View::Section, View::Side};
    static const Lead l[] = {Lead::Flying, Lead::Flying, Lead::Lugs, Lead::Lugs, Lead::Flying, Lead::Pins};
    s.view = v[s.e.number - 1];
    s.lead = l[s.e.number - 1];
}

QString styleText(const std::string& f) {
    if (f == "JK") return QStringLiteral("夹框式");
    if (f == "LS") return QStringLiteral("立式");
    if (f == "WS") return QStringLiteral("卧式");
    return QStringLiteral("针式");
}
QString kindText(char k) {
    if (k == 'C') return QStringLiteral("抽屉式骨架");
    if (k == 'G') return QStringLiteral("工字型骨架");
    return QStringLiteral("王字型骨架");
}
QString viewText(View v) {
    switch (v) {
        case View::Front:
            return QStringLiteral("正视图");
        case View::Side:
            return QStringLiteral("侧视图");
        case View::Top:
            return QStringLiteral("俯视图");
        case View::Section:
            return QStringLiteral("剖视图");
        case View::Overview:
            return QStringLiteral("外形总图");
    }
    return {};
}
QString leadText(Lead l) {
    if (l == Lead::Flying) return QStringLiteral("飞线引出");
    if (l == Lead::Lugs) return QStringLiteral("焊片引出");
    return QStringLiteral("插针引出");
}

// Colours by role; the monochrome pictures use light greys under black outlines.
enum Role { Steel, SteelLine, Copper, Tape, Bobbin, Frame, Plate, Board, Pad, Tin, Phenolic, Ink, Paper };

struct Palette {
    bool mono = false;
    QColor operator()(Role r) const {
        static const QRgb colour[] = {0x5E6A78, 0x8C98A6, 0xC8732E, 0xE9C75A, 0x3A3A3E, 0xB9BEC4, 0xA4AAB0,
                                      0x2F7D3A, 0xD8A040, 0xCDCDCD, 0x8A5A2E, 0x1E2A38, 0xFFFFFF};
        static const QRgb grey[] = {0xB4B4B4, 0x8C8C8C, 0xE2E2E2, 0xF0F0F0, 0x6E6E6E, 0xD2D2D2, 0xC6C6C6,
                                    0x9A9A9A, 0xFFFFFF, 0xFFFFFF, 0xA8A8A8, 0x000000, 0xFFFFFF};
        return QColor::fromRgb(mono ? grey[r] : colour[r]);
    }
};

// Drawing in units of the core's window width w; the core's lamination face is 6 x 5 units,
// the stack 4 units deep, the coil builds 0.85 units out of the core at the end turns.
constexpr double kCoreW = 6, kCoreH = 5, kStack = 4, kBuild = 0.85, kFlange = 0.18;

class Sketch {
public:
    Sketch(QPainter& p, const Drawing& s, const Palette& pal) : p_(p), s_(s), pal_(pal) {}

    void outline(double width = 0.045) {
        QPen pen(pal_(Ink));
        pen.setWidthF(width);
        pen.setJoinStyle(Qt::MiterJoin);
        p_.setPen(pen);
    }
    void box(const QRectF& r, Role fill, double radius = 0) {
        outline();
        p_.setBrush(pal_(fill));
        if (radius > 0)
            p_.drawRoundedRect(r, radius, radius);
        else
            p_.drawRect(r);
    }
    void hole(QPointF c, double r) {
        outline();
        p_.setBrush(pal_(Paper));
        p_.drawEllipse(c, r, r);
    }
    void bolt(QPointF c, double r) {
        outline();
        p_.setBrush(pal_(Tin));
        p_.drawEllipse(c, r, r);
        p_.drawLine(c + QPointF(-r * 0.6, 0), c + QPointF(r * 0.6, 0));
        p_.drawLine(c + QPointF(0, -r * 0.6), c + QPointF(0, r * 0.6));
    }
    // Lamination lines across a rectangle, vertical or horizontal.
    void laminations(const QRectF& r, bool vertical, double step = 0.22) {
        QPen pen(pal_(SteelLine));
        pen.setWidthF(0.02);
        p_.setPen(pen);
        if (vertical)
            for (double x = r.left() + step; x < r.right() - 0.05; x += step)
                p_.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        else
            for (double y = r.top() + step; y < r.bottom() - 0.05; y += step)
                p_.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    void hatch(const QRectF& r, Role role, double step = 0.25) {
        p_.save();
        p_.setClipRect(r, Qt::IntersectClip);
        QPen pen(pal_(role));
        pen.setWidthF(0.03);
        p_.setPen(pen);
        for (double k = -r.height(); k < r.width(); k += step)
            p_.drawLine(QPointF(r.left() + k, r.bottom()), QPointF(r.left() + k + r.height(), r.top()));
        p_.restore();
    }

    // The coil band between y0 and y1 (units), x0..x1, divided by the bobbin kind: flanges at the
    // ends, one middle flange (W) or a double wall (C).
    void coilBand(double x0, double x1, double y0, double y1, bool rounded, double overhang) {
        box(QRectF(x0, y0 + kFlange, x1 - x0, y1 - y0 - 2 * kFlange), Tape, rounded ? 0.25 : 0);
        // Winding layers seen through the tape as fine lines.
        QPen pen(pal_(Copper));
        pen.setWidthF(0.03);
        p_.setPen(pen);
        for (double y = y0 + kFlange + 0.3; y < y1 - kFlange - 0.15; y += 0.3)
            p_.drawLine(QPointF(x0 + 0.12, y), QPointF(x1 - 0.12, y));
        const double fx0 = x0 - overhang, fx1 = x1 + overhang;
        box(QRectF(fx0, y0, fx1 - fx0, kFlange), Bobbin);
        box(QRectF(fx0, y1 - kFlange, fx1 - fx0, kFlange), Bobbin);
        const double mid = (y0 + y1) / 2;
        if (s_.e.kind == 'W') box(QRectF(fx0, mid - kFlange / 2, fx1 - fx0, kFlange), Bobbin);
        if (s_.e.kind == 'C') {
            box(QRectF(fx0, mid - 0.26, fx1 - fx0, 0.14), Bobbin);
            box(QRectF(fx0, mid + 0.12, fx1 - fx0, 0.14), Bobbin);
        }
    }

    // Lamination face: E and I with the two windows; the coil front crossing the centre leg.
    void front(bool section) {
        const QRectF core(0, 0, kCoreW, kCoreH);
        box(core, Steel);
        if (section)
            hatch(core, SteelLine, 0.2);
        else
            laminations(QRectF(0, 0, kCoreW, 1), false, 0.25);
        outline(0.03);
        p_.drawLine(QPointF(0, 4), QPointF(kCoreW, 4));  // joint of E and I
        if (!section) {
            // Windows, then the coil in front of the centre leg.
            box(QRectF(1, 1, 1, 3), Paper);
            box(QRectF(4, 1, 1, 3), Paper);
            coilBand(1.05, 4.95, 1, 4, false, 0.0);
            return;
        }
        // Cut through the middle: the coil's cross-section in both windows.
        for (double wx : {1.0, 4.0}) {
            const bool left = wx < 2;
            box(QRectF(wx, 1, 1, 3), Paper);
            const double tube = left ? wx + 1 - 0.12 : wx;  // bobbin tube against the centre leg
            box(QRectF(tube, 1, 0.12, 3), Bobbin);
            const double cx0 = left ? wx + 0.1 : wx + 0.12, cx1 = left ? wx + 0.88 : wx + 0.9;
            auto sectionBlock = [&](double y0, double y1) {
                const double w = cx1 - cx0;
                box(QRectF(cx0, y0, w * 0.45, y1 - y0), Copper);
                box(QRectF(cx0 + w * 0.45, y0, w * 0.1, y1 - y0), Tape);
                box(QRectF(cx0 + w * 0.55, y0, w * 0.45, y1 - y0), Copper);
                hatch(QRectF(cx0 + w * 0.55, y0, w * 0.45, y1 - y0), Steel, 0.12);
            };
            box(QRectF(cx0, 1, cx1 - cx0, kFlange), Bobbin);
            box(QRectF(cx0, 4 - kFlange, cx1 - cx0, kFlange), Bobbin);
            if (s_.e.kind == 'G') {
                sectionBlock(1 + kFlange, 4 - kFlange);
            } else if (s_.e.kind == 'W') {
                sectionBlock(1 + kFlange, 2.5 - kFlange / 2);
                box(QRectF(cx0, 2.5 - kFlange / 2, cx1 - cx0, kFlange), Bobbin);
                sectionBlock(2.5 + kFlange / 2, 4 - kFlange);
            } else {
                sectionBlock(1 + kFlange, 2.24);
                box(QRectF(cx0, 2.24, cx1 - cx0, 0.14), Bobbin);
                box(QRectF(cx0, 2.62, cx1 - cx0, 0.14), Bobbin);
                sectionBlock(2.76, 4 - kFlange);
            }
        }
    }

    // Stack edge: the outer leg with the end turns of the coil standing out on both sides.
    void side() {
        coilBand(-kBuild, kStack + kBuild, 1, 4, true, 0.1);
        const QRectF core(0, 0, kStack, kCoreH);
        box(core, Steel);
        laminations(core, true, 0.2);
        outline(0.03);
        p_.drawLine(QPointF(0, 4), QPointF(kStack, 4));
    }

    // From above: the top yoke across the stack, the coil's top flange standing out in front and
    // behind.
    void top() {
        for (double y : {-kBuild - 0.1, kStack}) {
            const QRectF f(0.95, y, 4.1, kBuild + 0.1);
            box(f, Bobbin, 0.15);
            box(f.adjusted(0.15, y < 0 ? 0.12 : 0.0, -0.15, y < 0 ? 0.0 : -0.12), Tape, 0.12);
        }
        const QRectF core(0, 0, kCoreW, kStack);
        box(core, Steel);
        laminations(core, false, 0.2);
        if (s_.e.kind != 'G') {
            // The middle flange (W) or double wall (C) shows as a dark band across the end turns.
            for (double y : {-kBuild / 2 - 0.05, kStack + kBuild / 2 - 0.05})
                box(QRectF(0.95, y, 4.1, s_.e.kind == 'W' ? 0.1 : 0.2), Bobbin);
        }
    }

    // Mounting hardware around the view (units of the view's own frame).
    void mounting(View v, double width) {
        const std::string& f = s_.e.family;
        if (f == "JK") {
            if (v == View::Top) {
                box(QRectF(-1.4, kStack / 2 - 0.9, width + 2.8, 1.8), Frame);
                box(QRectF(-0.2, -0.2, width + 0.4, kStack + 0.4), Frame, 0.1);
                for (double x : {-0.8, width + 0.8}) hole(QPointF(x, kStack / 2), 0.25);
                for (double x : {0.35, width - 0.35})
                    for (double y : {0.35, kStack - 0.35}) bolt(QPointF(x, y), 0.2);
                return;
            }
            // Clamp channels over both yokes, feet with slots at the bottom.
            box(QRectF(-0.3, -0.35, width + 0.6, 0.75), Frame);
            box(QRectF(-0.3, kCoreH - 0.4, width + 0.6, 0.75), Frame);
            box(QRectF(-1.5, kCoreH + 0.1, 1.2, 0.25), Frame);
            box(QRectF(width + 0.3, kCoreH + 0.1, 1.2, 0.25), Frame);
            outline(0.04);
            p_.setBrush(pal_(Paper));
            p_.drawRoundedRect(QRectF(-1.2, kCoreH + 0.16, 0.6, 0.13), 0.06, 0.06);
            p_.drawRoundedRect(QRectF(width + 0.6, kCoreH + 0.16, 0.6, 0.13), 0.06, 0.06);
            for (double x : {0.25, width - 0.25}) {
                bolt(QPointF(x, 0.02), 0.17);
                bolt(QPointF(x, kCoreH - 0.02), 0.17);
            }
        } else if (f == "LS") {
            if (v == View::Top) {
                for (double x : {-1.5, width}) {
                    box(QRectF(x, 0.3, 1.5, kStack - 0.6), Plate);
                    hole(QPointF(x + (x < 0 ? 0.6 : 0.9), kStack / 2), 0.25);
                }
                return;
            }
            // Angle brackets: upright plates against the core, feet on the floor line.
            for (bool left : {true, false}) {
                const double px = left ? -0.25 : width;
                box(QRectF(px, 2.4, 0.25, kCoreH - 2.4 + 0.35), Plate);
                const double fx = left ? -1.6 : width;
                box(QRectF(fx, kCoreH + 0.1, 1.6, 0.25), Plate);
                hole(QPointF(fx + (left ? 0.6 : 1.0), kCoreH + 0.225), 0.09);
                bolt(QPointF(left ? 0.3 : width - 0.3, 3.2), 0.17);
            }
        } else if (f == "WS") {
            // Base plate with holes, two straps over the lying core.
            box(QRectF(-1.7, kCoreH + 0.05, width + 3.4, 0.35), Plate);
            for (double x : {-1.1, width + 1.1}) bolt(QPointF(x, kCoreH + 0.22), 0.2);
            for (double x : {width * 0.22, width * 0.78}) {
                QPainterPath strap;
                strap.moveTo(x - 0.5, kCoreH + 0.05);
                strap.lineTo(x - 0.5, top0_ - 0.25);
                strap.lineTo(x + 0.5, top0_ - 0.25);
                strap.lineTo(x + 0.5, kCoreH + 0.05);
                QPen pen(pal_(Ink));
                pen.setWidthF(0.05);
                p_.setPen(pen);
                p_.setBrush(Qt::NoBrush);
                p_.drawPath(strap);
                box(QRectF(x - 0.5, top0_ - 0.3, 1.0, 0.2), Frame);
            }
        } else if (v == View::Top) {
            // The printed board under the whole transformer.
            box(QRectF(-1.2, -kBuild - 0.6, width + 2.4, kStack + 2 * kBuild + 1.2), Board);
        } else {
            // Pin base under the bobbin and the printed board.
            box(QRectF(0.2, kCoreH, width - 0.4, 0.45), Bobbin);
            box(QRectF(-1.2, kCoreH + 0.95, width + 2.4, 0.3), Board);
        }
    }

    // Lead-out: flying leads, a tag strip with solder lugs, or pins under the bobbin.
    void leads(View v, double width, double coilTop) {
        if (s_.lead == Lead::Flying) {
            static const QRgb wires[] = {0xD32F2F, 0x202020, 0xF2C200, 0x1E5BD8};
            static const QRgb greys[] = {0x000000, 0x505050, 0x909090, 0x303030};
            for (int i = 0; i < 4; ++i) {
                const double x0 = width * 0.55 + 0.28 * i;
                QPainterPath path;
                path.moveTo(x0, coilTop + 0.2);
                path.cubicTo(x0, coilTop - 1.2 - 0.2 * i, width + 0.6 + 0.2 * i, coilTop - 1.4, width + 1.6,
                             coilTop - 1.9 + 0.35 * i);
                QPen pen(QColor::fromRgb(pal_.mono ? greys[i] : wires[i]));
                pen.setWidthF(0.11);
                pen.setCapStyle(Qt::FlatCap);
                p_.setBrush(Qt::NoBrush);
                p_.setPen(pen);
                p_.drawPath(path);
                // Stripped end.
                QPen tip(pal_(pal_.mono ? Ink : Copper));
                tip.setWidthF(0.05);
                p_.setPen(tip);
                const QPointF e(width + 1.6, coilTop - 1.9 + 0.35 * i);
                p_.drawLine(e, e + QPointF(0.35, 0));
            }
            return;
        }
        if (s_.lead == Lead::Lugs) {
            const double y = v == View::Top ? kStack / 2 - 0.35 : top0_ - 1.0;
            const double x0 = v == View::Side ? -0.4 : 0.8, len = v == View::Side ? kStack + 0.8 : 4.4;
            box(QRectF(x0, y, len, 0.45), Phenolic);
            for (int i = 0; i < 4; ++i) {
                const double lx = x0 + 0.4 + i * (len - 0.8) / 3;
                if (v == View::Top) {
                    box(QRectF(lx - 0.15, y - 0.05, 0.3, 0.55), Tin);
                    hole(QPointF(lx, y + 0.22), 0.06);
                } else {
                    box(QRectF(lx - 0.13, y - 0.55, 0.26, 0.6), Tin);
                    hole(QPointF(lx, y - 0.33), 0.06);
                    // A wire from the coil to its lug.
                    QPen pen(pal_(pal_.mono ? Ink : Copper));
                    pen.setWidthF(0.035);
                    p_.setPen(pen);
                    p_.drawLine(QPointF(lx, y + 0.45), QPointF(lx + (i < 2 ? 0.2 : -0.2), coilTop + 0.15));
                }
            }
            return;
        }
        if (v == View::Top) {
            // Seen from above only the solder pads beside the flanges show.
            for (double y : {-kBuild - 0.35, kStack + kBuild + 0.35})
                for (int i = 0; i < 5; ++i) {
                    outline(0.03);
                    p_.setBrush(pal_(Pad));
                    p_.drawEllipse(QPointF(1.2 + i * 0.9, y), 0.16, 0.16);
                }
            return;
        }
        // Pins downward from the bobbin's base.
        const int n = v == View::Side ? 3 : 5;
        const bool board = s_.e.family == "ZS";
        const double top = board ? kCoreH + 0.45 : kCoreH - 0.2,
                     bottom = board ? kCoreH + 1.55 : kCoreH + 0.9;
        const double x0 = v == View::Side ? -0.5 : 0.6, span = v == View::Side ? width + 1.0 : width - 1.2;
        if (!board) box(QRectF(x0 - 0.3, kCoreH - 0.45, span + 0.6, 0.35), Bobbin);
        for (int i = 0; i < n; ++i) {
            const double px = x0 + i * span / (n - 1);
            box(QRectF(px - 0.07, top, 0.14, bottom - top), Tin);
            if (board) {
                outline(0.03);
                p_.setBrush(pal_(Pad));
                p_.drawEllipse(QPointF(px, kCoreH + 0.95), 0.2, 0.08);
            }
        }
    }

    void drawView(View v) {
        const bool lying = s_.e.family == "WS";
        const double width = v == View::Side ? kStack : kCoreW;
        if (v == View::Top) {
            top0_ = 0;
            mounting(v, width);
            top();
            leads(v, width, 0.0);
            return;
        }
        if (lying) {
            // The lying core: the view turned a quarter round, standing on the base plate with
            // its coil axis level. The turned body is kCoreH wide and `width` high.
            // In the side view the end turns stand out below the body: they rest on the plate.
            top0_ = kCoreH - width - (v == View::Side ? kBuild + 0.1 : 0.0);
            p_.save();
            p_.translate(kCoreH, top0_);
            p_.rotate(90);
            if (v == View::Side)
                side();
            else
                front(v == View::Section);
            p_.restore();
            mounting(v, kCoreH);
            leads(v, kCoreH, top0_);
            return;
        }
        top0_ = 0;
        if (s_.lead == Lead::Lugs) leads(v, width, 1.0);
        if (v == View::Side)
            side();
        else
            front(v == View::Section);
        mounting(v, width);
        if (s_.lead != Lead::Lugs) leads(v, width, 1.0);
    }

private:
    QPainter& p_;
    const Drawing& s_;
    const Palette& pal_;
    double top0_ = 0;  // top of the drawn body (units)
};

QImage drawPicture(const Drawing& s) {
    QImage img(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    Palette pal;
    pal.mono = s.lib == Library::Mono;
    img.fill(pal(Paper));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, !pal.mono || s.e.bitCount == 8);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Title: name, then mounting style and bobbin kind.
    QFont nameFont(QStringLiteral("Noto Sans CJK SC"));
    nameFont.setPixelSize(17);
    nameFont.setBold(true);
    QFont textFont(QStringLiteral("Noto Sans CJK SC"));
    textFont.setPixelSize(13);
    const QColor ink = pal(Ink);
    const QColor accent = pal.mono ? QColor(Qt::black) : QColor::fromRgb(0x0A7999);
    p.setPen(accent);
    p.setFont(nameFont);
    p.drawText(QRect(8, 3, 120, 24), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(s.e.name));
    p.setPen(ink);
    p.setFont(textFont);
    p.drawText(QRect(112, 3, 200, 24), Qt::AlignRight | Qt::AlignVCenter,
               styleText(s.e.family) + QStringLiteral(" · ") + kindText(s.e.kind));
    p.drawText(QRect(8, 246, 304, 20), Qt::AlignCenter,
               viewText(s.view) + QStringLiteral(" · ") + leadText(s.lead));
    QPen rule(accent);
    rule.setWidth(1);
    p.setPen(rule);
    p.drawLine(6, 28, 313, 28);
    p.drawLine(6, 244, 313, 244);

    const bool zs = s.e.family == "ZS";
    auto place = [&](View v, QRectF area) {
        // Extent of the view in units: the core with room for mounting and lead-out.
        double w = v == View::Side ? kStack : kCoreW, left = -1.8, right = w + 2.2, top = -2.2,
               bottom = kCoreH + (zs ? 1.5 : 0.6);
        if (v == View::Top) {
            top = -kBuild - 0.8;
            bottom = kStack + kBuild + 0.8;
        }
        if (s.e.family == "WS" && v != View::Top) {
            left = -2.0;
            right = kCoreH + 2.2;
            top = kCoreH - w - (v == View::Side ? 3.2 : 2.2);
        }
        const double unit = std::min(area.width() / (right - left), area.height() / (bottom - top));
        p.save();
        p.translate(area.center().x() - unit * (left + right) / 2,
                    area.center().y() - unit * (top + bottom) / 2);
        p.scale(unit, unit);
        Sketch(p, s, pal).drawView(v);
        p.restore();
    };
    if (s.view == View::Overview) {
        place(View::Front, QRectF(4, 32, 170, 208));
        place(View::Side, QRectF(172, 32, 144, 208));
        QPen sep(pal(Ink));
        sep.setStyle(Qt::DashLine);
        p.setPen(sep);
        p.drawLine(172, 40, 172, 236);
    } else {
        place(s.view, QRectF(6, 32, 308, 208));
    }
    p.end();
    return img;
}

Picture toPicture(const QImage& img) {
    Picture pic;
    pic.width = img.width();
    pic.height = img.height();
    pic.pixels.resize(static_cast<size_t>(pic.width) * pic.height);
    for (int y = 0; y < pic.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < pic.width; ++x) {
            QRgb c = row[x];
            pic.pixels[static_cast<size_t>(y) * pic.width + x] = 0xFF000000u | (c & 0xFFFFFFu);
        }
    }
    return pic;
}

// Text as an assembler string of octal escapes (any bytes, any encoding).
std::string asmBytes(const std::string& s) {
    std::string out;
    char buf[8];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "\\%03o", c);
        out += buf;
    }
    return out;
}

bool writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool buildLibrary(const fs::path& outDir, Library lib) {
    const std::string base = lib == Library::Colour ? "KLVC" : "KLVBW";
    const fs::path dir = outDir / base;
    fs::create_directories(dir);
    const std::vector<PictureEntry> entries = catalog(lib);

    std::string names;
    struct Row {
        int32_t id;
        size_t nameOff, nameLen, dibOff, dibLen;
        fs::path file;
    };
    std::vector<Row> rows;
    for (const PictureEntry& e : entries) {
        Row r{e.id, names.size(), e.name.size(), 0, 0, dir / (std::to_string(e.id) + ".dib")};
        names += e.name;
        rows.push_back(r);
    }
    while (names.size() % 4) names.push_back('\0');
    size_t offset = names.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        Drawing s{entries[i], lib};
        choose(s);
        const QImage img = drawPicture(s);
        Picture pic = toPicture(img);
        std::vector<uint32_t> palette;
        if (entries[i].paletteSize > 0) palette = greyPalette(entries[i].paletteSize);
        const std::string dib = writeDib(pic, entries[i].bitCount, palette);
        if (!writeFile(rows[i].file, dib)) return false;
        rows[i].dibOff = offset;
        rows[i].dibLen = dib.size();
        offset += dib.size();
    }

    std::string S;
    S += "# Generated by mkpictures: the picture library " + base + ".dll, data only.\n";
    S += "    .section .note.GNU-stack,\"\",@progbits\n";
    S += "    .section .rodata\n";
    S += "    .p2align 4\n    .globl klv_data\n    .type klv_data, @object\nklv_data:\n";
    S += "    .ascii \"" + asmBytes(names) + "\"\n";
    for (const Row& r : rows) S += "    .incbin \"" + r.file.string() + "\"\n";
    S += "    .size klv_data, . - klv_data\n";
    S += "    .p2align 2\n    .globl klv_table\n    .type klv_table, @object\nklv_table:\n";
    for (const Row& r : rows)
        S += "    .long " + std::to_string(r.id) + ", " + std::to_string(r.nameOff) + ", " +
             std::to_string(r.nameLen) + ", " + std::to_string(r.dibOff) + ", " + std::to_string(r.dibLen) +
             "\n";
    S += "    .size klv_table, . - klv_table\n";
    S += "    .globl klv_au_key\n    .type klv_au_key, @object\nklv_au_key:\n    .long " +
         std::to_string(kAuKey) + "\n    .size klv_au_key, 4\n";
    S += "    .globl klv_au_text\n    .type klv_au_text, @object\nklv_au_text:\n    .asciz \"" +
         asmBytes(kAuText) + "\"\n    .size klv_au_text, . - klv_au_text\n";
    S += "    .globl klv_version\n    .type klv_version, @object\nklv_version:\n    .asciz \"1.00\"\n"
         "    .size klv_version, . - klv_version\n";
    S += "    .p2align 2\n    .globl klv_language\n    .type klv_language, @object\nklv_language:\n"
         "    .long 2052\n    .size klv_language, 4\n";
    return writeFile(outDir / (base + ".S"), S);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpictures <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const fs::path out = fs::absolute(argv[1]);
    for (Library lib : {Library::Colour, Library::Mono}) {
        if (!buildLibrary(out, lib)) {
            std::fprintf(stderr, "mkpictures: cannot write into %s\n", out.string().c_str());
            return 1;
        }
    }
    return 0;
}
