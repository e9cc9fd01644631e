#include "uikit/ui/Registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace kolvar::uikit {

Registry::Registry(QString folder) : folder_(std::move(folder)) {
    if (folder_.isEmpty())
        folder_ = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                      .filePath(QStringLiteral("Kolvar"));
}

QString Registry::fileOf(const QString& app) const {
    return QDir(folder_).filePath(app + QStringLiteral(".ini"));
}

QString Registry::GetSetting(const QString& app, const QString& section, const QString& key,
                             const QString& defaultValue) const {
    QSettings s(fileOf(app), QSettings::IniFormat);
    return s.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void Registry::SaveSetting(const QString& app, const QString& section, const QString& key,
                           const QString& value) {
    QDir().mkpath(folder_);
    QSettings s(fileOf(app), QSettings::IniFormat);
    s.setValue(section + QLatin1Char('/') + key, value);
    s.sync();
}

void Registry::DeleteSetting(const QString& app, const QString& section, const QString& key) {
    QSettings s(fileOf(app), QSettings::IniFormat);
    s.remove(section + QLatin1Char('/') + key);
    s.sync();
}

}  // namespace kolvar::uikit
