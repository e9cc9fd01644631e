// The per-user settings store that stands in for the registry: one INI file per application
// name in a folder (the user's configuration folder, or a test's temporary folder), groups
// for the sections, text values under their keys.
#pragma once

#include <QString>

namespace kolvar::uikit {

class Registry {
public:
    // The store under `folder`; an empty folder means the user's configuration folder
    // (~/.config/Kolvar).
    explicit Registry(QString folder = QString());

    QString folder() const { return folder_; }
    // The INI file of an application name.
    QString fileOf(const QString& app) const;

    QString GetSetting(const QString& app, const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
    void DeleteSetting(const QString& app, const QString& section, const QString& key);

private:
    QString folder_;
};

}  // namespace kolvar::uikit
