// The about box: version and the maker's contact lines, a web and a mail link, borderless and
// above other windows; a double-click on the background, a picture or the version closes it.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;

namespace kolvar::app {

// The version as the box shows it: major.minor.revision ("4.0.0").
QString versionText(int major, int minor, int revision);
// The version of this build.
QString buildVersionText();

inline constexpr const char* kMakerWeb = "https://www.example.com/ostrel";
inline constexpr const char* kMakerMail = "kolvar@example.com";

class AboutBox : public QDialog {
    Q_OBJECT

public:
    // openUrl hands a link to the desktop (QDesktopServices in the program, a recorder in tests).
    AboutBox(const QString& caption, std::function<void(const QUrl&)> openUrl, const QSize& screen,
             QWidget* parent);

    QLabel* webLink() const { return web_; }
    QLabel* mailLink() const { return mail_; }
    void hoverWeb();
    void hoverMail();
    void hoverNone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(const QUrl&)> openUrl_;
    QLabel* web_ = nullptr;
    QLabel* mail_ = nullptr;
};

}  // namespace kolvar::app
