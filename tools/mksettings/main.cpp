// mksettings SOURCE OUTPUT
// Reads a settings source ("Member = value" lines, see shell/SettingsText.h) and writes the
// binary settings record. Fails, writing nothing, when the source is incomplete or malformed.
#include <cstdio>
#include <string>

#include "base/Record.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsText.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mksettings SOURCE OUTPUT\n");
        return 2;
    }
    // The settings source is a short text file; a megabyte is far more than it ever holds.
    std::string source;
    if (!kolvar::readFile(argv[1], source, size_t{1} << 20)) {
        std::fprintf(stderr, "mksettings: cannot read %s\n", argv[1]);
        return 1;
    }
    kolvar::SettingsRecord settings;
    std::string error;
    if (!kolvar::parseSettingsText(source, settings, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const kolvar::FileSave saved = kolvar::saveFile(argv[2], kolvar::encodeSettings(settings));
    if (saved != kolvar::FileSave::Written) {
        std::fprintf(stderr, "mksettings: cannot write %s: %s\n", argv[2], kolvar::fileSaveCause(saved));
        return 1;
    }
    return 0;
}
