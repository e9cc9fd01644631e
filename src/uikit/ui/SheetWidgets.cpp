#include "uikit/ui/SheetWidgets.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "shell/RemarkFile.h"
#include "uikit/Twips.h"
#include "uikit/ui/MouseCodes.h"
#include "uikit/ui/QtColors.h"

namespace kolvar::uikit {

using uikit::fromBgr;

QString toCrLf(const QString& text) {
    QString s = fromCrLf(text);
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

QString fromCrLf(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// ---- SheetFrame ----

SheetFrame::SheetFrame(const QString& caption, Kind kind, QWidget* parent)
    : QWidget(parent), caption_(caption), kind_(kind) {
    setAutoFillBackground(kind == Kind::Box);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromBgr(uikit::kSysButtonFace));
    pal.setColor(QPalette::WindowText, fromBgr(uikit::kTitleBlue));
    setPalette(pal);
}

void SheetFrame::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

int SheetFrame::borderTop() const {
    return kind_ == Kind::Box ? fontMetrics().height() / 2 : 0;
}

void SheetFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor shadow = fromBgr(uikit::kSysButtonShadow);
    const QColor light = fromBgr(uikit::kSysButtonHighlight);
    const QRect r = rect();
    if (kind_ == Kind::HRule) {
        const int y = r.height() / 2;
        p.setPen(shadow);
        p.drawLine(0, y, r.width() - 1, y);
        p.setPen(light);
        p.drawLine(0, y + 1, r.width() - 1, y + 1);
        return;
    }
    if (kind_ == Kind::VRule) {
        const int x = r.width() / 2;
        p.setPen(shadow);
        p.drawLine(x, 0, x, r.height() - 1);
        p.setPen(light);
        p.drawLine(x + 1, 0, x + 1, r.height() - 1);
        return;
    }
    const int top = borderTop();
    const QRect box(0, top, r.width() - 2, r.height() - top - 2);
    p.setPen(shadow);
    p.drawRect(box);
    p.setPen(light);
    p.drawRect(box.translated(1, 1));
    if (!caption_.isEmpty()) {
        const QFontMetrics fm = fontMetrics();
        const int x = uikit::twipsToPixels(135);
        const QRect textRect(x - 2, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        p.fillRect(textRect, palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textRect, Qt::AlignCenter, caption_);
    }
}

void SheetFrame::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void SheetFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        pressed_ = false;
        emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- ShapeBox ----

ShapeBox::ShapeBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, rounded_);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(bordered_ ? QPen(fromBgr(border_), 1) : Qt::NoPen);
    p.setBrush(filled_ ? QBrush(fromBgr(fill_)) : Qt::NoBrush);
    if (rounded_)
        p.drawRoundedRect(r, 5, 5);
    else
        p.drawRect(r);
}

// ---- PictureBox ----

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setBackColor(uint32_t color) {
    back_ = color;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fromBgr(back_));
    // A border takes the outermost pixels: the picture starts inside it, so none of its rows or
    // columns is covered (a sketch of 320 x 270 pixels stands whole in its 324 x 274 box).
    const QRect inside = border_ ? rect().adjusted(1, 1, -1, -1) : rect();
    if (!picture_.isNull()) {
        if (stretch_)
            p.drawPixmap(inside, picture_);
        else
            p.drawPixmap(inside.topLeft(), picture_);
    }
    if (border_) {
        p.setPen(fromBgr(uikit::kSysWindowText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    emit mouseDown(uikit::mouseButtonCode(event->button()), uikit::mouseShiftState(event->modifiers()),
                   uikit::pixelsToTwips(pos.x()), uikit::pixelsToTwips(pos.y()));
}

// ---- RemarkBox ----

RemarkBox::RemarkBox(bool verticalScrollBar, QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_) emit edited();
    });
}

QString RemarkBox::text() const {
    return toCrLf(toPlainText());
}

void RemarkBox::setText(const QString& text) {
    settingText_ = true;
    setPlainText(fromCrLf(text));
    settingText_ = false;
}

QString RemarkBox::keptText(const QString& text) {
    // The box's own plain-text conversion, on a document of its own.
    QTextDocument document;
    document.setPlainText(fromCrLf(text));
    return toCrLf(document.toPlainText());
}

bool RemarkBox::keepsWhole(const QString& text) {
    // No character takes more than two bytes in the file (a line break: "\r\n"), so a short
    // text fits without being counted.
    if (2 * static_cast<size_t>(text.size()) <= kMaxRemarkBytes) return true;
    return remarkFits(keptText(text).toStdString());
}

void RemarkBox::select(int start, int length) {
    QTextCursor c = textCursor();
    const int n = toPlainText().size();
    const int from = std::clamp(start, 0, n);
    const int to = std::clamp(from + length, from, n);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

int RemarkBox::selStart() const {
    return textCursor().selectionStart();
}

int RemarkBox::selLength() const {
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

void RemarkBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit doubleClicked(event->globalPosition().toPoint());
}

bool RemarkBox::takes(const QString& inserted) const {
    const QTextCursor c = textCursor();
    const QString now = toPlainText();
    const QString before = now.left(c.selectionStart()), behind = now.mid(c.selectionEnd());
    // No character takes more than two bytes in the file (a line break: "\r\n"), so a short
    // text fits without being counted.
    if (2 * static_cast<size_t>(before.size() + inserted.size() + behind.size()) <= kMaxRemarkBytes)
        return true;
    // The box's text is kept already; what goes in is measured as the box will keep it (a bare
    // carriage return becomes a line break of its own, also before a line feed of the box).
    return remarkFits(toCrLf(before).toStdString() + keptText(inserted).toStdString() +
                      toCrLf(behind).toStdString());
}

void RemarkBox::keyPressEvent(QKeyEvent* event) {
    // The keys that put text in: Return (a line break, two bytes in a file) and a character.
    QString typed;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        typed = QStringLiteral("\n");
    } else if (const QString t = event->text();
               !t.isEmpty() && t.at(0) >= QLatin1Char(' ') && t.at(0) != QChar(0x7F)) {
        typed = t;
    }
    if (!isReadOnly() && !typed.isEmpty() && !takes(typed)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RemarkBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!isReadOnly() && !event->commitString().isEmpty() && !takes(event->commitString())) {
        QApplication::beep();
        // The composition ends without putting its text in.
        QInputMethodEvent none;
        QPlainTextEdit::inputMethodEvent(&none);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void RemarkBox::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText() && !takes(source->text())) {
        QApplication::beep();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

// ---- InputBox ----

InputBox::InputBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    setTextMargins(1, 0, 1, 0);
    setBackColor(back_);
    // A text set by the program shows from its start, as a typed-in box does before it is
    // entered: a long number (a regulation of 9.930425 in a narrow box) reads 9.9304, not .930425.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isModified()) setCursorPosition(0);
    });
}

void InputBox::setText(const QString& text) {
    QLineEdit::setText(text);
    setCursorPosition(0);
}

void InputBox::setBackColor(uint32_t color) {
    back_ = color;
    QPalette pal = palette();
    const QColor c = fromBgr(color);
    pal.setColor(QPalette::Active, QPalette::Base, c);
    pal.setColor(QPalette::Inactive, QPalette::Base, c);
    pal.setColor(QPalette::Disabled, QPalette::Base, c);
    setPalette(pal);
}

}  // namespace kolvar::uikit
