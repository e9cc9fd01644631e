// The help viewer: one window that shows the HTML documents of the program's Help/ folder.
// Links between documents stay in the window; web and mail links go to the desktop's own
// programs. A missing document is reported in the window itself.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace kolvar::uikit {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the document at path (raising the window); false when the file is missing, in
    // which case the window says so.
    bool showDocument(const QString& path);

    QString currentPath() const { return path_; }
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    QString path_;
};

}  // namespace kolvar::uikit
