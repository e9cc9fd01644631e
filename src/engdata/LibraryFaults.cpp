/*
 * Turns a failed library read or write into what Kolvar tells. faultOf reads the cause from a
 * database error or a rule break, and messagesOf finds that cause's row in kLibraryFaultMessages.
 * libraryProblem then builds the Problem with faultDetail under it, and setLibraryPending leaves
 * it as the pending code.
 */
#include "engdata/LibraryFaults.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engdata/AppContext.h"
#include "engdata/LibraryChecks.h"

namespace kolvar::engdata {

LibraryFault faultOf(const db::DbError& e) {
    switch (e.number()) {
        case db::kDbErrFileHeld:
            return LibraryFault::Held;
        case db::kDbErrFileBusy:
            return LibraryFault::Busy;
        case db::kDbErrCannotOpen:
            return LibraryFault::CannotOpen;
        case db::kDbErrReadOnly:
            return LibraryFault::ReadOnly;
        case db::kDbErrFileNotFound:
            return LibraryFault::Gone;
        case db::kDbErrDiskFull:
            return LibraryFault::DiskFull;
        case db::kDbErrNotADatabase:
            return LibraryFault::NotADatabase;
        default:
            return LibraryFault::Refused;
    }
}

LibraryFault faultOf(const db::RowsBreakRule& e) {
    switch (e.cause()) {
        case db::BreakCause::Written:
            return LibraryFault::Written;
        case db::BreakCause::Stood:
            return LibraryFault::Stood;
        case db::BreakCause::Met:
            break;
    }
    // Met, and any cause the switch does not list, ends here as Met.
    return LibraryFault::Met;
}

// Each of the eleven faults has exactly one row in kLibraryFaultMessages, so the search always
// ends on a row.
const LibraryFaultMessages& messagesOf(LibraryFault fault) {
    return *std::find_if(kLibraryFaultMessages.begin(), kLibraryFaultMessages.end(),
                         [fault](const LibraryFaultMessages& m) { return m.fault == fault; });
}

std::string faultDetail(const db::DbError& e, const std::vector<std::string>& libraries) {
    std::string detail;
    // The error's own path, when set, replaces the list. The first file carries the Lib folder
    // detail and later ones only their file names, so {X.mdb, Y.mdb} gives the first's detail
    // followed by a separator and Y.mdb.
    for (const std::string& file : e.path().empty() ? libraries : std::vector<std::string>{e.path()})
        detail += (detail.empty() ? fileDetail("Lib", file)
                                  : "、" + std::filesystem::path(file).filename().string());
    if (faultOf(e) == LibraryFault::CannotOpen) detail += "：" + db::systemErrorText(e.systemError());
    return detail;
}

Problem libraryProblem(const db::DbError& e, const std::vector<std::string>& libraries, Problem otherwise) {
    const LibraryFault fault = faultOf(e);
    if (fault == LibraryFault::Held) return databaseProblem(e.number(), e.description());
    const MessageId told = messagesOf(fault).kolvar;
    // A cause whose row has no Kolvar message (0), such as Refused, returns the caller's own
    // problem unchanged.
    if (told.number() == 0) return otherwise;
    return Problem{told, 0, {}, faultDetail(e, libraries)};
}

void setLibraryPending(AppContext& ctx, const db::DbError& e, const std::string& library, Problem otherwise) {
    Problem p = libraryProblem(e, library, std::move(otherwise));
    // A problem carrying an engine error number cannot travel as a pending code, so it is told as
    // library in use, with the file detail.
    if (p.databaseError != 0) p = Problem{msg::LibraryInUse, 0, {}, faultDetail(e, {library})};
    if (!p) return;
    setPending(ctx, p.message.number(), std::move(p.detail));
}

}  // namespace kolvar::engdata
