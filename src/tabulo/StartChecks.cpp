#include "tabulo/StartChecks.h"

#include "base/Text.h"
#include "db/Database.h"

namespace kolvar::tabulo {

std::string argumentString(const std::vector<std::string>& args) {
    std::string s;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ' ';
        s += args[i];
    }
    return s;
}

std::string tokenOf(std::string_view arguments) {
    const std::u32string cps = toCodePoints(arguments);
    if (cps.size() <= 8) return std::string(arguments);
    return fromCodePoints(std::u32string_view(cps).substr(cps.size() - 8));
}

std::optional<EditorKind> editorFor(std::string_view arguments) {
    const std::string token = tokenOf(arguments);
    for (const auto& t : kEditorTokens)
        if (token == t.token) return t.kind;
    return std::nullopt;
}

std::string programFile(const std::string& programDir, const std::string& rel) {
    std::string p = programDir;
    if (p.empty() || p.back() != '/') p += '/';
    return p + rel;
}

bool mainProgramPresent(const std::string& programDir) {
    return db::findFileCaseBlind(programFile(programDir, "Kolvar")).has_value();
}

}  // namespace kolvar::tabulo
