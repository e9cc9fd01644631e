#include "app/kolvar/FileType.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <string>
#include <string_view>

#include "app/kolvar/ToolIcons.h"
#include "base/Record.h"

namespace kolvar::app {

namespace {

bool writeWhole(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    return saveFile(QFile::encodeName(path).toStdString(),
                    std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))) ==
           FileSave::Written;
}

// A path as a desktop entry's Exec line takes it: one argument in double quotes, in which
// '"', '`', '$' and the backslash carry a backslash and '%' is doubled (a lone one would be a field
// code); then the key file's own escape doubles every backslash of the value.
QString execQuoted(const QString& path) {
    QString arg;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            arg += QLatin1Char('\\');
        if (c == QLatin1Char('%')) arg += QLatin1Char('%');
        arg += c;
    }
    arg.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + arg + QLatin1Char('"');
}

}  // namespace

QString mimePackagePath(const QString& dataHome) {
    return QDir(dataHome).filePath(QStringLiteral("mime/packages/kolvar-design.xml"));
}
QString desktopEntryPath(const QString& dataHome) {
    return QDir(dataHome).filePath(QStringLiteral("applications/kolvar.desktop"));
}
QString mimeIconPath(const QString& dataHome) {
    return QDir(dataHome).filePath(
        QStringLiteral("icons/hicolor/48x48/mimetypes/application-x-kolvar-design.png"));
}

QString mimePackageText() {
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-kolvar-design\">\n"
        "    <comment>Kolvar design</comment>\n"
        "    <comment xml:lang=\"zh_CN\">Kolvar 变压器设计文件</comment>\n"
        "    <icon name=\"application-x-kolvar-design\"/>\n"
        "    <glob pattern=\"*.Vqd\" case-sensitive=\"false\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

bool desktopEntryCanName(const QString& kolvarPath) {
    // A key file holds one value per line, and the Exec quoting has no form for the other
    // control characters either.
    for (const QChar c : kolvarPath)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

QString desktopEntryText(const QString& kolvarPath) {
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Kolvar Application\n"
               "Name[zh_CN]=Kolvar 变压器设计\n"
               "Exec=%1 %f\n"
               "Icon=application-x-kolvar-design\n"
               "MimeType=application/x-kolvar-design;\n"
               "Terminal=false\n"
               "Categories=Engineering;Science;\n")
        .arg(execQuoted(kolvarPath));
}

bool fileTypeRegistered(const QString& dataHome, const QString& kolvarPath) {
    // Read as every file is: only a regular file, never waiting on a pipe, and no more than an
    // entry of the longest path holds.
    std::string entry;
    if (!QFileInfo::exists(mimePackagePath(dataHome)) ||
        !readFile(QFile::encodeName(desktopEntryPath(dataHome)).toStdString(), entry, 64 * 1024))
        return false;
    return QString::fromStdString(entry) == desktopEntryText(kolvarPath);
}

namespace KolvarModule {

bool RegisterFileType(const QString& dataHome, const QString& kolvarPath) {
    if (dataHome.isEmpty() || !desktopEntryCanName(kolvarPath)) return false;
    if (fileTypeRegistered(dataHome, kolvarPath)) return true;
    bool ok = writeWhole(mimePackagePath(dataHome), mimePackageText().toUtf8());
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        toolIcon(3).pixmap(48, 48).save(&buffer, "PNG");
    }
    ok = writeWhole(mimeIconPath(dataHome), png) && ok;
    ok = writeWhole(desktopEntryPath(dataHome), desktopEntryText(kolvarPath).toUtf8()) && ok;
    return ok;
}

}  // namespace KolvarModule
}  // namespace kolvar::app
