/*
 * Shows local HTML help files in a QTextBrowser that fills a top-level window. showDocument loads
 * a file or writes a notice into the browser, then brings the window forward. The window title
 * follows the loaded document's title.
 */
#include "uikit/ui/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kolvar::uikit {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("帮助"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links that are not local files are handed to the desktop's own programs; local links load in
    // this browser.
    browser_->setOpenExternalLinks(true);
    browser_->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(760, 620);
    // Runs on every new source, including followed links. An untitled document falls back to "帮助".
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl&) {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("帮助") : title);
    });
}

bool HelpWindow::showDocument(const QString& path) {
    // Recorded even when the file is missing, so currentPath reports the last request.
    path_ = path;
    const QFileInfo info(path);
    const bool found = info.exists() && info.isFile();
    if (found) {
        // Searching the document's own folder lets relative image and link paths resolve.
        browser_->setSearchPaths({info.absolutePath()});
        browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    } else {
        // The path is escaped so it shows as text and not as markup.
        browser_->setHtml(QStringLiteral("<p>找不到帮助文件：</p><p>%1</p>").arg(path.toHtmlEscaped()));
        setWindowTitle(QStringLiteral("帮助"));
    }
    show();
    raise();
    activateWindow();
    return found;
}

}  // namespace kolvar::uikit
