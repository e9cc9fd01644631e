#include "app/kolvar/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace kolvar::app {

namespace {

const QColor kInk(0x2B, 0x3A, 0x4A);
const QColor kAccent(0x0A, 0x79, 0x99);
const QColor kGreen(0x3B, 0x9C, 0x4B);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFolder(0xF2, 0xC1, 0x4E);
const QColor kCopper(0xC8, 0x7A, 0x2E);
const QColor kGrey(0x9A, 0xA0, 0xA8);
const QColor kRed(0xC9, 0x40, 0x40);

QPen ink(qreal w = 1.6) {
    return QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner.
void page(QPainter& p, const QColor& fill = kPaper) {
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(20, 3);
    path.lineTo(26, 9);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.setPen(ink());
    p.setBrush(fill);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
}

void lines(QPainter& p, int from, int to, int left = 10, int right = 23) {
    p.setPen(QPen(kGrey, 1.4));
    for (int y = from; y <= to; y += 4) p.drawLine(left, y, right, y);
}

// The EI core: an E with an I bar, the mark of the design commands.
void core(QPainter& p, const QColor& fill) {
    p.setPen(ink(1.4));
    p.setBrush(fill);
    QPainterPath e;
    e.moveTo(3, 5);
    e.lineTo(21, 5);
    e.lineTo(21, 10);
    e.lineTo(8, 10);
    e.lineTo(8, 13);
    e.lineTo(21, 13);
    e.lineTo(21, 18);
    e.lineTo(8, 18);
    e.lineTo(8, 21);
    e.lineTo(21, 21);
    e.lineTo(21, 26);
    e.lineTo(3, 26);
    e.closeSubpath();
    p.drawPath(e);
    p.drawRect(QRectF(23, 5, 4, 21));
}

void playBadge(QPainter& p, const QColor& c) {
    p.setPen(ink(1.2));
    p.setBrush(c);
    p.drawEllipse(QPointF(22, 22), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({QPointF(19.5, 17.5), QPointF(27, 22), QPointF(19.5, 26.5)}));
}

void pencilBadge(QPainter& p, const QColor& c) {
    p.setPen(ink(1.2));
    p.setBrush(c);
    p.drawEllipse(QPointF(22, 22), 8, 8);
    p.setPen(QPen(kPaper, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.5, 25.5), QPointF(25.5, 18.5));
    p.setPen(QPen(kPaper, 1.2));
    p.drawLine(QPointF(17.5, 26.5), QPointF(18.5, 25.5));
}

void padlock(QPainter& p, bool closed) {
    p.setPen(QPen(kInk, 2.0));
    p.setBrush(Qt::NoBrush);
    if (closed)
        p.drawArc(QRectF(17, 12, 10, 11), 0, 180 * 16);
    else
        p.drawArc(QRectF(21, 9, 10, 11), 0, 180 * 16);
    p.setPen(ink(1.2));
    p.setBrush(closed ? kAccent : kFolder);
    p.drawRoundedRect(QRectF(15, 17, 14, 12), 2, 2);
    p.setPen(QPen(kPaper, 1.6));
    p.drawLine(QPointF(22, 21), QPointF(22, 25));
}

void wireCoil(QPainter& p) {
    p.setPen(QPen(kCopper, 2.0));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) p.drawEllipse(QRectF(3 + i * 3.0, 6, 6, 18));
    p.drawLine(QPointF(3, 15), QPointF(1, 15));
}

void coil(QPainter& p, qreal x, qreal y) {
    p.setPen(QPen(kCopper, 2.0));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) p.drawArc(QRectF(x + i * 5.0, y, 6, 8), 0, 180 * 16);
}

void gear(QPainter& p) {
    p.setPen(ink(1.4));
    p.setBrush(kGrey);
    QPainterPath path;
    const QPointF c(16, 16);
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * std::numbers::pi / 8.0;
        const double r = (i % 2 == 0) ? 13.0 : 10.0;
        const double a1 = a0 + std::numbers::pi / 8.0;
        const QPointF p0 = c + QPointF(r * std::cos(a0 - 0.12), r * std::sin(a0 - 0.12));
        const QPointF p1 = c + QPointF(r * std::cos(a1 - 0.27), r * std::sin(a1 - 0.27));
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(kPaper);
    p.drawEllipse(c, 4.5, 4.5);
}

void paint(QPainter& p, int n) {
    switch (n) {
        case 1:  // new file
            page(p);
            p.setPen(QPen(kGreen, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(16, 14, 16, 24);
            p.drawLine(11, 19, 21, 19);
            break;
        case 2: {  // open
            p.setPen(ink());
            p.setBrush(kFolder.darker(115));
            p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(11, 8), QPointF(14, 11), QPointF(26, 11),
                                     QPointF(26, 27), QPointF(3, 27)}));
            p.setBrush(kFolder);
            p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(8, 15), QPointF(30, 15), QPointF(26, 27)}));
            break;
        }
        case 3:  // save
            p.setPen(ink());
            p.setBrush(kAccent);
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(9, 4, 14, 9));
            p.setBrush(kGrey);
            p.drawRect(QRectF(8, 18, 16, 10));
            p.setPen(QPen(kInk, 2));
            p.drawLine(19, 6, 19, 11);
            break;
        case 4:  // print
            p.setPen(ink());
            p.setBrush(kPaper);
            p.drawRect(QRectF(9, 3, 14, 10));
            p.setBrush(kGrey);
            p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(9, 19, 14, 10));
            lines(p, 22, 26, 11, 21);
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
            break;
        case 5:  // orders: a clipboard
            p.setPen(ink());
            p.setBrush(kFolder.darker(120));
            p.drawRoundedRect(QRectF(5, 5, 22, 25), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(8, 9, 16, 18));
            p.setBrush(kGrey);
            p.drawRoundedRect(QRectF(11, 2, 10, 5), 1.5, 1.5);
            lines(p, 13, 25, 10, 22);
            break;
        case 6:
            core(p, kAccent.lighter(170));
            playBadge(p, kAccent);
            break;  // automatic, standard
        case 7:
            core(p, kGreen.lighter(170));
            playBadge(p, kGreen);
            break;  // automatic, economic
        case 8:
            core(p, kAccent.lighter(170));
            pencilBadge(p, kAccent);
            break;  // interactive, standard
        case 9:
            core(p, kGreen.lighter(170));
            pencilBadge(p, kGreen);
            break;  // interactive, economic
        case 10:    // technical data
            page(p);
            p.setPen(Qt::NoPen);
            p.setBrush(kAccent);
            p.drawRect(QRectF(10, 7, 8, 3));
            lines(p, 14, 26);
            break;
        case 11:  // simulation data: a curve on the page
            page(p);
            p.setPen(QPen(kGrey, 1.2));
            p.drawLine(10, 26, 24, 26);
            p.drawLine(10, 12, 10, 26);
            p.setPen(QPen(kRed, 2.0, Qt::SolidLine, Qt::RoundCap));
            {
                QPainterPath c;
                c.moveTo(11, 24);
                c.cubicTo(14, 23, 15, 13, 18, 14);
                c.cubicTo(20, 15, 21, 20, 24, 18);
                p.setBrush(Qt::NoBrush);
                p.drawPath(c);
            }
            break;
        case 12:  // production data: a coil on the page
            page(p);
            p.setPen(ink(1.2));
            p.setBrush(kCopper.lighter(140));
            p.drawRect(QRectF(11, 12, 11, 13));
            p.setPen(QPen(kCopper.darker(130), 1.2));
            for (int y = 14; y <= 23; y += 3) p.drawLine(11, y, 22, y);
            break;
        case 13:  // cost
            p.setPen(ink());
            p.setBrush(kFolder);
            p.drawEllipse(QPointF(16, 16), 13, 13);
            p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(11, 8, 16, 15);
            p.drawLine(21, 8, 16, 15);
            p.drawLine(16, 15, 16, 25);
            p.drawLine(11, 17, 21, 17);
            p.drawLine(11, 21, 21, 21);
            break;
        case 14:  // bobbin
            p.setPen(ink(1.4));
            p.setBrush(kGrey.lighter(120));
            p.drawRect(QRectF(4, 4, 5, 24));
            p.drawRect(QRectF(23, 4, 5, 24));
            p.setBrush(kCopper.lighter(130));
            p.drawRect(QRectF(9, 9, 14, 14));
            p.setPen(QPen(kCopper.darker(130), 1.1));
            for (int x = 11; x <= 21; x += 3) p.drawLine(x, 9, x, 23);
            break;
        case 15:
            core(p, kPaper);
            break;  // white laminations
        case 16:
            core(p, QColor(0x30, 0x30, 0x30));
            break;  // black laminations
        case 17:
            wireCoil(p);
            padlock(p, false);
            break;  // wire diameters free
        case 18:
            wireCoil(p);
            padlock(p, true);
            break;  // wire diameters locked
        case 19:    // primaries combined: two coils joined
            coil(p, 3, 8);
            coil(p, 3, 20);
            p.setPen(QPen(kInk, 1.6));
            p.drawLine(21, 12, 27, 12);
            p.drawLine(21, 24, 27, 24);
            p.drawLine(27, 12, 27, 24);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(27, 18), 2, 2);
            break;
        case 20:  // primaries independent: two separate coils
            coil(p, 3, 8);
            coil(p, 3, 20);
            p.setPen(QPen(kInk, 1.6));
            p.drawLine(21, 12, 28, 12);
            p.drawLine(21, 24, 28, 24);
            break;
        case 21:  // spare picture
            p.setPen(ink());
            p.setBrush(kGrey.lighter(130));
            p.drawRoundedRect(QRectF(6, 6, 20, 20), 3, 3);
            break;
        case 22:
            gear(p);
            break;  // options
        case 23:    // help
            p.setPen(ink());
            p.setBrush(kAccent);
            p.drawEllipse(QPointF(16, 16), 13, 13);
            p.setPen(kPaper);
            {
                QFont f = p.font();
                f.setPixelSize(20);
                f.setBold(true);
                p.setFont(f);
            }
            p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
            break;
        default:
            break;
    }
}

}  // namespace

QPixmap toolPicture(int number) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, number);
    return pm;
}

QIcon toolIcon(int number) {
    QIcon icon;
    const QPixmap pm = toolPicture(number);
    icon.addPixmap(pm, QIcon::Normal);
    icon.addPixmap(pm, QIcon::Active);
    return icon;
}

}  // namespace kolvar::app
