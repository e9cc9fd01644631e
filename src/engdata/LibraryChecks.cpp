/*
 * Tells whether a library file can be used, and sets the pending message when it cannot.
 * inspectLibraryFile finds the entry without regard to letter case, sorts it by kind, and reads
 * only the 16-byte header to tell a database. usableLibrary and usableIronLibrary turn that state
 * into a path or a pending code through unusableFileCode. The detail builders nest: tableDetail
 * extends fileDetail, and rowDetail and ruleDetail extend tableDetail.
 */
#include "engdata/LibraryChecks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/Numbers.h"
#include "base/Record.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/LibraryPaths.h"
#include "shell/MessageIds.h"

namespace kolvar::engdata {

namespace {

namespace fs = std::filesystem;

// The first bytes of every database file.
constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};

}  // namespace

LibraryFile inspectLibraryFile(const std::string& folder, const std::string& fileName) {
    LibraryFile f;
    // A lookup that finds nothing leaves the path empty and the state at its default, Missing.
    f.path = db::findEntryCaseBlind(folder + fileName).value_or(std::string());
    if (f.path.empty()) return f;
    switch (pathKind(f.path)) {
        case PathKind::Missing:  // a link to nothing
            // Clearing the path makes a dangling link report exactly as an absent file.
            f.path.clear();
            return f;
        case PathKind::Folder:
        case PathKind::Other:
            f.state = LibraryState::NotAFile;
            return f;
        case PathKind::Regular:
            break;
    }
    // Only the header is read, through the reader that never waits on a named pipe put in the
    // file's place since the check.
    std::string head;
    if (!readFileHead(f.path, head, kDatabaseHeader.size())) {
        // Asking the kind again after a failed read separates a regular file that cannot be read
        // from an entry that stopped being a regular file after the first check.
        f.state = pathKind(f.path) == PathKind::Regular ? LibraryState::Unreadable : LibraryState::NotAFile;
        return f;
    }
    // Any head other than these 16 bytes, trailing NUL included, gives NotADatabase.
    f.state = head == kDatabaseHeader ? LibraryState::Usable : LibraryState::NotADatabase;
    return f;
}

int unusableFileCode(LibraryState state) {
    switch (state) {
        case LibraryState::Unreadable:
            return msg::LibraryUnreadable;
        case LibraryState::NotADatabase:
            return msg::LibraryNotADatabase;
        case LibraryState::NotAFile:
            return msg::LibraryNotAFile;
        default:
            // Usable and Missing give 0, so a caller must deal with those states before asking for
            // a code.
            return 0;
    }
}

void setPending(AppContext& ctx, int code, std::string detail) {
    ctx.LastMessageCode = code;
    // The detail carries its code as well.
    ctx.LastMessageDetail = PendingDetail{code, std::move(detail)};
}

std::string fileDetail(const std::string& folderName, const std::string& path) {
    return folderName + " 文件夹中的 " + fs::path(path).filename().string();
}

std::string tableDetail(const std::string& path, const std::string& table) {
    return fileDetail("Lib", path) + "，数据表 " + table;
}

std::string rowDetail(const std::string& path, const std::string& table, int row) {
    return tableDetail(path, table) + "，第 " + std::to_string(row) + " 行";
}

std::string ruleDetail(const std::string& path, const std::string& table, const RuleBreak& broken) {
    // A row of 0 or less means the whole table broke the rule, so no row is named.
    if (broken.row > 0) return rowDetail(path, table, broken.row) + "：" + broken.text;
    return tableDetail(path, table) + "：" + broken.text;
}

std::optional<std::string> usableLibrary(AppContext& ctx, const std::string& fileName, int missingCode) {
    const LibraryFile f = inspectLibraryFile(ctx.Dirs.LibDir, fileName);
    if (f.state == LibraryState::Usable) return f.path;
    if (f.state == LibraryState::Missing) {
        // With missingCode 0 the earlier code stays and no detail is set.
        if (missingCode != 0) ctx.LastMessageCode = missingCode;
    } else {
        setPending(ctx, unusableFileCode(f.state), fileDetail("Lib", f.path));
    }
    return std::nullopt;
}

std::optional<std::string> usableIronLibrary(AppContext& ctx, int missingCode) {
    const std::string& name = ctx.Design.IronLib;
    // An empty name, or one holding a path separator, counts as missing without the folder being
    // searched, so the core library is always a plain name inside Lib.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        if (missingCode != 0) ctx.LastMessageCode = missingCode;
        return std::nullopt;
    }
    // The plain name gets its extension and then goes through the same checks as any other
    // library.
    return usableLibrary(ctx, withMdbExtension(name), missingCode);
}

}  // namespace kolvar::engdata
