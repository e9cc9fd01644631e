// Small widgets of the main window's sheets: the captioned frame with an etched border (and
// its thin rule form), the rectangle shape, the picture box, the remark box and the one-line
// requirement box. Each is placed in twips by the window's layout tables.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QWidget>
#include <cstdint>

namespace kolvar::uikit {

// A frame of a sheet: an etched border with an optional caption at its top left, an opaque
// button-face background, and a click signal. The thin separator frames are the same control
// reduced to a horizontal or vertical etched rule.
class SheetFrame : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Box, HRule, VRule };
    SheetFrame(const QString& caption, Kind kind, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    Kind kind() const { return kind_; }
    // Pixels from the top of the frame to the border line (half the caption's height).
    int borderTop() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    Kind kind_;
    bool pressed_ = false;
};

// A rectangle: fill colour (or none), border colour (or none), square or rounded corners.
class ShapeBox : public QWidget {
    Q_OBJECT

public:
    explicit ShapeBox(QWidget* parent);
    void setFill(bool on, uint32_t color) {
        filled_ = on;
        fill_ = color;
        update();
    }
    void setBorder(bool on, uint32_t color) {
        bordered_ = on;
        border_ = color;
        update();
    }
    void setRounded(bool on) {
        rounded_ = on;
        update();
    }
    bool filled() const { return filled_; }
    uint32_t fillColor() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool filled_ = false, bordered_ = true, rounded_ = false;
    uint32_t fill_ = 0xFFFFFF, border_ = 0;
};

// A picture box: a background colour, an optional single border and a picture drawn at its
// top left, inside the border when there is one (a schematic, a sketch, the lead-out base
// picture). Right-button presses are
// reported for the popups of the drawings.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent);
    void setBackColor(uint32_t color);
    uint32_t backColor() const { return back_; }
    void setBorder(bool on) {
        border_ = on;
        update();
    }
    void setPicture(const QPixmap& picture) {
        picture_ = picture;
        update();
    }
    void clearPicture() {
        picture_ = QPixmap();
        update();
    }
    const QPixmap& picture() const { return picture_; }
    // Stretch the picture over the whole box (an image control sized to its picture).
    void setStretch(bool on) {
        stretch_ = on;
        update();
    }

signals:
    // button: 1 left, 2 right, 4 middle; x and y in twips relative to the box.
    void mouseDown(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    uint32_t back_ = 0xFFFFFF;
    bool border_ = false, stretch_ = false;
    QPixmap picture_;
};

// A multi-line remark box. A double-click reports the mouse position for the box's popup.
// The text is kept with "\r\n" line breaks outside the box (files and records), "\n" inside.
// The box holds what a design file and a remark file can keep (remarkFits): a key, a paste, a
// drop or an input method's text that would take it past that is refused whole, with a beep.
class RemarkBox : public QPlainTextEdit {
    Q_OBJECT

public:
    RemarkBox(bool verticalScrollBar, QWidget* parent);
    // The text with "\r\n" line breaks, and back.
    QString text() const;
    void setText(const QString& text);
    // A text as a box keeps it, what text() gives after setText(text): every line break (a bare
    // line feed or carriage return, a paragraph or line separator) becomes "\r\n". A file of
    // bare line feeds grows by one byte a line.
    static QString keptText(const QString& text);
    // Whether a text, as a box keeps it, fits a design file and a remark file (remarkFits).
    static bool keepsWhole(const QString& text);
    // Selection in characters of the box's text (as the box shows it).
    void select(int start, int length);
    int selStart() const;
    int selLength() const;

signals:
    void doubleClicked(const QPoint& globalPos);
    // The text changed by the user (typing, cutting, pasting), not by setText.
    void edited();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether the text still fits when `inserted` replaces the selection (or goes in at the caret).
    bool takes(const QString& inserted) const;

    bool settingText_ = false;
};

// A one-line requirement box: fixed height, text centred unless told otherwise, a back colour
// kept also while the box is disabled (a grey box stays grey, a white box white).
class InputBox : public QLineEdit {
    Q_OBJECT

public:
    explicit InputBox(QWidget* parent);
    // Every text the program writes into a box goes through here and shows from its start,
    // also when it is the text the box holds already: QLineEdit::setText leaves the caret at
    // the end, where the user may have left it too, and a narrow box then shows the tail of a
    // long number ("1.08513" for 11.08513).
    void setText(const QString& text);
    void setBackColor(uint32_t color);
    uint32_t backColor() const { return back_; }

private:
    uint32_t back_ = 0x80000005u;
};

// Converts between the box form ("\n") and the file and record form ("\r\n") of a text.
QString toCrLf(const QString& text);
QString fromCrLf(const QString& text);

}  // namespace kolvar::uikit
