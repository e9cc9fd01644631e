#include "app/kolvar/AboutBox.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "uikit/ui/Fonts.h"
#include "uikit/ui/TwipsGeometry.h"

#ifndef KOLVAR_VERSION_MAJOR
#define KOLVAR_VERSION_MAJOR 4
#endif
#ifndef KOLVAR_VERSION_MINOR
#define KOLVAR_VERSION_MINOR 0
#endif
#ifndef KOLVAR_VERSION_PATCH
#define KOLVAR_VERSION_PATCH 0
#endif

namespace kolvar::app {

namespace {

const QColor kTextBlue(0x64, 0x95, 0xED);  // &H00ED9564& (BGR)

// Our two pictures: a small EI core with its coil, and a larger winding diagram.
QPixmap corePicture(int w, int h, bool large) {
    QPixmap pm(w, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(4, 4, w - 8, h - 8);
    p.setPen(QPen(QColor(0x40, 0x40, 0x48), 2));
    p.setBrush(QColor(0x9A, 0xA4, 0xB0));
    p.drawRect(r);  // the E and I laminations as one outline
    p.setBrush(Qt::white);
    const double ww = r.width() / 6, wh = r.height() * 0.6;
    p.drawRect(QRectF(r.left() + ww, r.top() + (r.height() - wh) / 2, ww, wh));
    p.drawRect(QRectF(r.right() - 2 * ww, r.top() + (r.height() - wh) / 2, ww, wh));
    p.setBrush(QColor(0xC8, 0x6A, 0x2A));  // the copper of the coil
    p.drawRoundedRect(QRectF(r.left() + ww * 1.1, r.top() + (r.height() - wh) / 2 + 3, ww * 3.8, wh - 6), 4,
                      4);
    if (large) {
        p.setPen(QPen(QColor(0xF0, 0xD0, 0xA0), 1.5));
        for (int i = 1; i < 8; ++i) {
            const double y = r.top() + (r.height() - wh) / 2 + 3 + i * (wh - 6) / 8;
            p.drawLine(QPointF(r.left() + ww * 1.2, y), QPointF(r.left() + ww * 4.8, y));
        }
    }
    return pm;
}

}  // namespace

QString versionText(int major, int minor, int revision) {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString buildVersionText() {
    return versionText(KOLVAR_VERSION_MAJOR, KOLVAR_VERSION_MINOR, KOLVAR_VERSION_PATCH);
}

AboutBox::AboutBox(const QString& caption, std::function<void(const QUrl&)> openUrl, const QSize& screen,
                   QWidget* parent)
    : QDialog(parent), openUrl_(std::move(openUrl)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(caption);
    // No frame, above other windows, not in the taskbar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFont(uikit::defaultFormFont());
    setFixedSize(uikit::twipsSize(6600, 4500));
    setMouseTracking(true);
    move(static_cast<int>((screen.width() - width()) * 0.5),
         static_cast<int>((screen.height() - height()) * 0.3));

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(corePicture(64, 48, false));
    image1->setGeometry(16, 16, 64, 48);
    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(corePicture(124, 92, true));
    image2->setGeometry(width() - 140, 78, 124, 92);  // right of the contact lines
    for (QLabel* l : {image1, image2}) l->installEventFilter(this);

    auto* product = new QLabel(QStringLiteral("Kolvar 变压器设计"), this);
    product->setFont(uikit::headingFont());
    product->setGeometry(96, 20, 300, 36);
    QPalette pal = product->palette();
    pal.setColor(QPalette::WindowText, kTextBlue);
    product->setPalette(pal);

    auto text = [&](const QString& t, int x, int y, int w) {
        auto* l = new QLabel(t, this);
        l->setPalette(pal);
        l->setGeometry(x, y, w, 20);
        l->setMouseTracking(true);
        return l;
    };
    text(QStringLiteral("版本"), 24, 80, 60);
    QLabel* version = text(buildVersionText(), 90, 80, 120);
    version->setObjectName(QStringLiteral("lblTitle_0"));
    version->installEventFilter(this);
    text(QStringLiteral("地址"), 24, 120, 60);
    text(QStringLiteral("示例省示例市科技园路 1 号"), 90, 120, 240);
    text(QStringLiteral("电话"), 24, 146, 60);
    text(QStringLiteral("000-0000 0000"), 90, 146, 240);
    text(QStringLiteral("网址"), 24, 172, 60);
    web_ = text(QString::fromUtf8(kMakerWeb), 90, 172, 200);
    web_->setObjectName(QStringLiteral("lblWeb"));
    text(QStringLiteral("信箱"), 24, 198, 60);
    mail_ = text(QString::fromUtf8(kMakerMail), 90, 198, 200);
    mail_->setObjectName(QStringLiteral("LblSEmail"));
    for (QLabel* l : {web_, mail_}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    auto* owner = new QLabel(QStringLiteral("本软件版权归 Ostrel科技 所有"), this);
    QPalette white = owner->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    owner->setPalette(white);
    owner->setGeometry(24, height() - 30, width() - 48, 20);
}

void AboutBox::hoverWeb() {
    QFont f = web_->font();
    f.setUnderline(true);
    web_->setFont(f);
    f.setUnderline(false);
    mail_->setFont(f);
}

void AboutBox::hoverMail() {
    QFont f = mail_->font();
    f.setUnderline(true);
    mail_->setFont(f);
    f.setUnderline(false);
    web_->setFont(f);
}

void AboutBox::hoverNone() {
    QFont f = web_->font();
    f.setUnderline(false);
    web_->setFont(f);
    mail_->setFont(f);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && (watched == web_ || watched == mail_)) {
        // Taken here: left to the label, the move would reach the background and clear both.
        if (watched == web_)
            hoverWeb();
        else
            hoverMail();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && openUrl_) {
            if (watched == web_) openUrl_(QUrl(QString::fromUtf8(kMakerWeb)));
            if (watched == mail_) openUrl_(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(kMakerMail)));
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched != web_ && watched != mail_) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::mouseDoubleClickEvent(QMouseEvent*) {
    accept();
}

void AboutBox::mouseMoveEvent(QMouseEvent*) {
    hoverNone();
}

void AboutBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawRect(rect().adjusted(3, 3, -4, -4));
    p.fillRect(QRect(16, 66, width() - 32, 3), QColor(0xED, 0x95, 0x64));  // the two bars
    p.fillRect(QRect(16, 228, width() - 32, 2), QColor(0xC0, 0xC0, 0xC0));
    p.fillRect(QRect(4, height() - 40, width() - 8, 36), kTextBlue);  // the band
}

}  // namespace kolvar::app
