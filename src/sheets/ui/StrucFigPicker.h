// The picture picker of the structure sketch ("结构图浏览选择"): the list of one picture library
// (number and name of every picture) beside a preview of the picture clicked last. It works on
// its own source and picture id: nothing of the design or the main window changes while it is
// open, and only "确定(&S)" hands a choice back (choice()). Closing it with the close box or
// Escape hands nothing back. "确定(&S)" is enabled once a row has been chosen.
//
// The list shows 16 of its rows at a time: its scroll bar, the wheel and the keys (arrows, Page
// Up/Down, Home, End) reach every picture, and moving to a row by key previews it as a click
// does. The library is read once, when the list is filled; one that cannot be read is returned
// then (listProblem(), 1342) for the opener to tell before the picker shows; the list keeps its
// numbers and the previews stay empty without another word. What a row's preview finds is
// returned to the row's connection, which tells it while the picker stays open.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "picturelib/PictureLibrary.h"
#include "shell/Problem.h"

class QLabel;
class QPushButton;

namespace kolvar {
class MessageBoxSeam;
}
namespace kolvar::uikit {
class FlexGrid;
class PictureBox;
}  // namespace kolvar::uikit

namespace kolvar::sheets {

class StrucFigPicker : public QDialog {
    Q_OBJECT

public:
    // What "确定(&S)" takes over: the source (2 colour, 3 monochrome library), the picture id, its
    // name as listed and the previewed picture.
    struct Choice {
        int32_t source = 0;
        int32_t bitmap = 0;
        QString name;
        QPixmap picture;
    };

    // The picker of one library: source 2 lists KLVC.dll, 3 KLVBW.dll of the program folder
    // (which ends with "/"). Its caption is the owner window's title; what the rows' previews find
    // is told through `box`.
    StrucFigPicker(const std::string& programDir, int32_t source, MessageBoxSeam& box, QWidget* owner);

    int32_t source() const { return source_; }
    uikit::FlexGrid* list() const { return list_; }
    uikit::PictureBox* preview() const { return preview_; }
    QPushButton* okButton() const { return ok_; }
    // The picture id of the row clicked last, 0 before any.
    int32_t bitmap() const { return bitmap_; }
    const std::optional<Choice>& choice() const { return choice_; }

    // What filling the list found when the picker was made: 1342 for a library missing or
    // damaged, 1363 for a file far larger than a library, for the opener to tell.
    Problem listProblem() const { return listProblem_; }
    // Reads the library and fills the list from it: one row per picture, its number and name
    // centred; with the library missing or damaged the numbers stand with empty names and 1342 is
    // returned (1363 for a file far larger than a library, which is not read).
    [[nodiscard]] Problem ListStrucFigs();
    // The row chosen by a click or a key: previews its picture once and remembers its id and
    // name; returns what the preview found.
    [[nodiscard]] Problem MSFlexGrid2_Click();
    // Clears the preview and draws picture BmpID of the library read for the list at 1:1; a
    // picture that cannot be read leaves it empty and returns 1342, unless the list found already
    // that the library cannot be read.
    [[nodiscard]] Problem DrawStrucBmp(int32_t BmpID);
    // "确定(&S)": takes the previewed picture over and closes.
    void Command1_Click();

private:
    void Form_Load(QWidget* owner);

    std::string programDir_;
    int32_t source_;
    MessageBoxSeam& box_;
    int32_t bitmap_ = 0;
    QString mFigName;
    std::optional<Choice> choice_;
    // The library as ListStrucFigs read it; the view points into the bytes.
    picturelib::LibraryFile library_;
    picturelib::LibraryView view_{std::string_view()};
    bool listUnreadable_ = false;  // the list found the library unreadable (1342)
    Problem listProblem_;
    uikit::FlexGrid* list_ = nullptr;
    uikit::PictureBox* preview_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// A library picture as a pixmap for a picture box; null for an empty picture.
QPixmap picturePixmap(const picturelib::Picture& pic);

}  // namespace kolvar::sheets
