#include "uikit/ui/QtFileDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "uikit/ui/QtColors.h"

namespace kolvar::uikit {

namespace {

QStringList masksOf(const QString& pattern) {
    QStringList out;
    for (const QString& raw : pattern.split(';', Qt::SkipEmptyParts)) {
        const QString mask = raw.trimmed();
        if (!mask.isEmpty()) out << mask;
    }
    return out;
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

QString caseBlindMask(const QString& mask) {
    QString out;
    for (const QChar c : mask) {
        if (c.unicode() < 128 && c.isLetter())
            out += QLatin1Char('[') + c.toUpper() + c.toLower() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList masks = masksOf(parts.at(i + 1));
        QString shown = parts.at(i).trimmed();
        if (!shown.contains('(')) shown += QStringLiteral(" (%1)").arg(masks.join(' '));
        QStringList blind;
        for (const QString& m : masks) blind << caseBlindMask(m);
        filters << QStringLiteral("%1 (%2)").arg(shown, blind.join(' '));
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
                                                   &selected, QFileDialog::HideNameFilterDetails));
}

std::optional<std::string> QtFileDialogs::saveFile(const FileDialogRequest& request) {
    const QStringList filters = qtNameFilters(request.filter);
    QFileDialog dialog(parent_, QString::fromStdString(request.title), initialPath(request),
                       filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own overwrite question stays off: the command asks the catalogue's question itself.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    dialog.selectNameFilter(chosenFilter(filters, request.filterIndex));
    // Choosing the filter puts the extension of its first mask on the proposed name, and the
    // masks are case-blind ("Record1.Dsc" would become "Record1.[Dd][Ss][Cc]", "ACME Co.Ltd"
    // "ACME Co.[Vv][Qq][Dd]"): the name box gets the proposed name back as it was given.
    if (!request.fileName.empty()) dialog.selectFile(initialPath(request));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::nullopt : pathResult(chosen.first());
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
