#include "uikit/ui/QtFileDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "uikit/ui/QtColors.h"

namespace kolvar::uikit {

namespace {

QString masksOf(const QString& pattern) {
    QStringList out;
    for (const QString& raw : pattern.split(';', Qt::SkipEmptyParts)) {
        const QString mask = raw.trimmed();
        for (const QString& m : {mask, mask.toLower(), mask.toUpper()})
            if (!m.isEmpty() && !out.contains(m)) out << m;
    }
    return out.join(' ');
}

QString chosenFilter(const QStringList& filters, int index) {
    if (index >= 1 && index <= filters.size()) return filters.at(index - 1);
    return filters.isEmpty() ? QString() : filters.first();
}

std::optional<std::string> pathResult(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        const int paren = description.indexOf('(');
        if (paren > 0) description = description.left(paren).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(description, masksOf(parts.at(i + 1)));
    }
    return filters;
}

QString initialPath(const FileDialogRequest& request) {
    const QString name = QString::fromStdString(request.fileName);
    const QString dir = QString::fromStdString(request.initDir);
    if (!name.isEmpty() && QFileInfo(name).isAbsolute()) return name;
    if (dir.isEmpty()) return name;
    return name.isEmpty() ? dir : QDir(dir).filePath(name);
}

std::optional<std::string> QtFileDialogs::openFile(const FileDialogRequest& request) {
    const QStringList filters = qtNameFilters(request.filter);
    QString selected = chosenFilter(filters, request.filterIndex);
    return pathResult(QFileDialog::getOpenFileName(parent_, QString::fromStdString(request.title),
                                                   initialPath(request), filters.join(QStringLiteral(";;")),
                                                   &selected));
}

std::optional<std::string> QtFileDialogs::saveFile(const FileDialogRequest& request) {
    const QStringList filters = qtNameFilters(request.filter);
    QString selected = chosenFilter(filters, request.filterIndex);
    return pathResult(QFileDialog::getSaveFileName(parent_, QString::fromStdString(request.title),
                                                   initialPath(request), filters.join(QStringLiteral(";;")),
                                                   &selected, QFileDialog::DontConfirmOverwrite));
}

std::optional<std::string> QtFileDialogs::chooseFolder(const std::string& title, const std::string& initDir) {
    return pathResult(QFileDialog::getExistingDirectory(parent_, QString::fromStdString(title),
                                                        QString::fromStdString(initDir)));
}

std::optional<uint32_t> QtFileDialogs::chooseColor(uint32_t initial) {
    const QColor c = QColorDialog::getColor(fromBgr(initial), parent_);
    if (!c.isValid()) return std::nullopt;
    return toBgr(c);
}

}  // namespace kolvar::uikit
