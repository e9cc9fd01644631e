#include "sheets/ui/StrucFigPicker.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "picturelib/PictureCatalog.h"
#include "picturelib/PictureLibrary.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "uikit/Colors.h"
#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/GuardedConnect.h"
#include "uikit/ui/SheetLayout.h"
#include "uikit/ui/SheetWidgets.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::sheets {

namespace {

// The window's outer size (twips) and what its border and caption take of it.
constexpr int kWidth = 8190, kHeight = 5775;
constexpr int kBorderWidth = 120, kBorderHeight = 480;

int pictureCount(int32_t source) {
    if (source == 2) return picturelib::kColourCount;
    if (source == 3) return picturelib::kMonoCount;
    return 0;
}

}  // namespace

QPixmap picturePixmap(const picturelib::Picture& pic) {
    if (pic.empty()) return {};
    QImage img(pic.width, pic.height, QImage::Format_RGB32);
    for (int y = 0; y < pic.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < pic.width; ++x) row[x] = pic.at(x, y);
    }
    return QPixmap::fromImage(img);
}

StrucFigPicker::StrucFigPicker(const std::string& programDir, int32_t source, MessageBoxSeam& box,
                               QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      programDir_(programDir),
      source_(source),
      box_(box) {
    setObjectName(QStringLiteral("frmStrFig"));
    setModal(true);
    setFont(uikit::defaultFormFont());
    Form_Load(owner);
}

void StrucFigPicker::Form_Load(QWidget* owner) {
    // 1. Fixed size, centred across, its top at 0.3 of the height left free; the owner's caption.
    uikit::SheetLayout lay(this, 0, 0, kWidth - kBorderWidth, kHeight - kBorderHeight);
    setFixedSize(uikit::twipsSize(kWidth - kBorderWidth, kHeight - kBorderHeight));
    if (owner) setWindowTitle(owner->window()->windowTitle());
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect s = screen->geometry();
        const QSize outer = uikit::twipsSize(kWidth, kHeight);
        move(s.x() + (s.width() - outer.width()) / 2,
             s.y() + static_cast<int>((s.height() - outer.height()) * 0.3));
    }

    QLabel* title = lay.label(this, QStringLiteral("Label1"), QStringLiteral("结构图浏览选择"), 1920, 60);
    title->setFont(uikit::headingFont());
    title->adjustSize();
    uikit::setTextColor(title, uikit::kTitleBlue);

    // 2. The heading grid.
    uikit::FlexGrid* head = lay.grid(this, QStringLiteral("MSFlexGrid1"), 120, 480, 2895, 420, 2, 3, 1, 0);
    uikit::setHeader(head, {QStringLiteral("序号"), QStringLiteral("图名"), QString()}, {450, 2070, 280});

    // 3, 4. The list, filled while hidden. It holds more rows than it shows: the scroll bar (in
    // the room right of the two columns), the wheel and the keys reach the rest.
    list_ = lay.grid(this, QStringLiteral("MSFlexGrid2"), 120, 795, 2895, 4410, 20, 2, 0, 0);
    uikit::setColWidths(list_, {450, 2070});
    list_->setVerticalScrollBarOn(true);
    list_->setFocusPolicy(Qt::StrongFocus);
    list_->setVisible(false);
    listProblem_ = ListStrucFigs();
    list_->setVisible(true);

    preview_ = new uikit::PictureBox(this);
    preview_->setObjectName(QStringLiteral("Picture1"));
    preview_->setBackColor(uikit::kSysWindowBackground);
    preview_->setBorder(true);
    lay.place(this, preview_, 3120, 480, 4860, 4110);

    ok_ = new QPushButton(QStringLiteral("确定(&S)"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    lay.place(this, ok_, 6360, 4740, 1455, 360);
    ok_->setEnabled(false);  // nothing to take over before a row is chosen
    ok_->setAutoDefault(false);

    uikit::connectGuarded(box_, list_, &uikit::FlexGrid::clicked, this,
                          [this] { return MSFlexGrid2_Click(); });
    // A row reached by key previews as a click does, also the current row a key lands on again.
    uikit::connectGuarded(box_, list_, &uikit::FlexGrid::rowColChanged, this,
                          [this] { return MSFlexGrid2_Click(); });
    uikit::connectGuarded(box_, list_, &uikit::FlexGrid::keyMoved, this,
                          [this] { return MSFlexGrid2_Click(); });
    uikit::connectGuarded(box_, ok_, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

Problem StrucFigPicker::ListStrucFigs() {
    const int count = pictureCount(source_);
    if (count == 0) return kNoProblem;
    library_ = picturelib::readLibrary(picturelib::libraryPathForSource(programDir_, source_));
    view_ = picturelib::LibraryView(library_.bytes);
    const picturelib::NameList list = picturelib::readNames(view_, picturelib::kFirstId, count);
    const std::vector<std::string>& names = list.names;
    list_->setRows(count);
    for (int i = 1; i <= count; ++i) {
        list_->setTextMatrix(i - 1, 0, QString::number(i));
        list_->setTextMatrix(i - 1, 1, QString::fromStdString(names[static_cast<size_t>(i - 1)]));
        list_->setCellAlignment(i - 1, 0, uikit::FlexGrid::AlignCenterCenter);
        list_->setCellAlignment(i - 1, 1, uikit::FlexGrid::AlignCenterCenter);
    }
    listUnreadable_ = list.result != picturelib::ReadResult::Ok;
    if (library_.result == picturelib::ReadResult::TooLarge) return Problem{msg::PictureLibraryTooLarge};
    if (library_.result == picturelib::ReadResult::Unreadable) return Problem{msg::PictureLibraryNoAccess};
    return listUnreadable_ ? Problem{msg::PictureLibraryUnreadable} : kNoProblem;
}

Problem StrucFigPicker::MSFlexGrid2_Click() {
    const int row = list_->Row();
    if (row < 0 || row >= list_->Rows()) return kNoProblem;
    // A click on the row already previewed (its press has previewed it) draws nothing again.
    if (row + picturelib::kFirstId == bitmap_) return kNoProblem;
    bitmap_ = row + picturelib::kFirstId;
    const Problem drawn = DrawStrucBmp(bitmap_);
    mFigName = list_->TextMatrix(row, 1);
    ok_->setEnabled(true);
    return drawn;
}

Problem StrucFigPicker::DrawStrucBmp(int32_t BmpID) {
    preview_->clearPicture();
    const picturelib::PictureRead read = picturelib::readPicture(view_, BmpID);
    const QPixmap pm = read.result == picturelib::ReadResult::Ok ? picturePixmap(read.picture) : QPixmap();
    if (!pm.isNull()) {
        preview_->setPicture(pm);
        return kNoProblem;
    }
    // The list has said so already, and each key would say it again.
    return listUnreadable_ ? kNoProblem : Problem{msg::PictureLibraryUnreadable};
}

void StrucFigPicker::Command1_Click() {
    if (bitmap_ == 0) return;
    choice_ = Choice{source_, bitmap_, mFigName, preview_->picture()};
    accept();
}

}  // namespace kolvar::sheets
