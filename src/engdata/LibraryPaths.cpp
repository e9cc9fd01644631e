/*
 * Builds the names and paths of the engineering libraries from a core family (1, 2, 3) and a
 * bobbin structure. familyCode gives the prefix the other name builders share, and an unknown
 * family yields an empty name or a 0 message code throughout. Paths are looked up under the Lib
 * folder of AppContext, regardless of letter case.
 */
#include "engdata/LibraryPaths.h"

#include "db/Database.h"
#include "engdata/AppContext.h"
#include "shell/MessageIds.h"

namespace kolvar::engdata {

std::string familyCode(int coreFamily) {
    switch (coreFamily) {
        case 1:
            return "EI";
        case 2:
            return "EIF";
        case 3:
            return "GEB";
        default:
            return "";
    }
}

std::string ironLibName(int coreFamily) {
    const std::string code = familyCode(coreFamily);
    return code.empty() ? std::string() : code + "IronLib.Mdb";
}

std::string coreRefFileName(int coreFamily) {
    const std::string code = familyCode(coreFamily);
    return code.empty() ? std::string() : code + ".dat";
}

std::string bobbinTableName(int coreFamily, int bobbinStruc) {
    const std::string code = familyCode(coreFamily);
    if (code.empty()) return "";
    // GEB has only the structure-1 table, so family 3 with structure 1 gives "GEBG" and with 2
    // gives "", while family 1 with structure 2 gives "EIW".
    if (coreFamily == 3 && bobbinStruc != 1) return "";
    switch (bobbinStruc) {
        case 1:
            return code + "G";
        case 2:
            return code + "W";
        case 3:
            return code + "C";
        default:
            return "";
    }
}

std::string withMdbExtension(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = name.find_last_of('.');
    // The dot must lie after the first character of the last '/' component and must not end the
    // name: "EIIronLib" becomes "EIIronLib.mdb", while "lib." becomes "lib..mdb".
    const bool hasExtension = dot != std::string::npos && dot > start && dot + 1 < name.size();
    return hasExtension ? name : name + ".mdb";
}

std::optional<std::string> ironLibPath(const AppContext& ctx) {
    const std::string& name = ctx.Design.IronLib;
    // Rejecting both separators keeps the lookup inside LibDir.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return std::nullopt;
    return db::findFileCaseBlind(ctx.Dirs.LibDir + withMdbExtension(name));
}

std::optional<std::string> libFilePath(const AppContext& ctx, const std::string& fileName) {
    return db::findFileCaseBlind(ctx.Dirs.LibDir + fileName);
}

int missingIronLibCode(int coreFamily) {
    constexpr int kCodes[] = {msg::EiLibMissing, msg::EifLibMissing, msg::GebLibMissing};
    // Family 1 to 3 picks entry 0 to 2, so family 2 gives msg::EifLibMissing.
    return coreFamily >= 1 && coreFamily <= 3 ? kCodes[coreFamily - 1] : 0;
}

int missingCoreRefCode(int coreFamily) {
    constexpr int kCodes[] = {msg::EiRefMissing, msg::EifRefMissing, msg::GebRefMissing};
    return coreFamily >= 1 && coreFamily <= 3 ? kCodes[coreFamily - 1] : 0;
}

}  // namespace kolvar::engdata
