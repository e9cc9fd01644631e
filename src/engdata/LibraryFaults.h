// What a library read or write that failed is told as, in both programs. A failure is read as its
// cause in one place (faultOf: an error of the database layer by its number, the answer of the one
// save of a table by whose the break is), and one table gives what each program tells of each
// cause (kLibraryFaultMessages: Kolvar's catalogue and Tabulo's). Every library read and write of
// both programs tells its failure through them: Kolvar's loaders and the design's reads, its bobbin
// dialog, cost report and order book (libraryProblem, setLibraryPending, readLibrary in
// engdata/DbRead.h), Tabulo's editors (tabulo::tellLibraryFault). A library that cannot be used
// for a cause of the file's is never told as damaged: 1315 stays for a table or row that breaks its
// rule or cannot be read (the file's own damage, a file that is no database, is 1381).
//
// The mapping runs only when a read or write has failed: a read that goes through pays nothing.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "db/Database.h"
#include "db/TableSave.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"
#include "shell/TabuloMessageIds.h"

namespace kolvar {

struct AppContext;

namespace engdata {

// Why a library read or write failed.
enum class LibraryFault {
    Held,          // an exclusive open refused at once: another program uses the file (3356)
    Busy,          // another program's lock outlasted the wait (3218): it holds the file or writes it
    CannotOpen,    // the database engine cannot open the file (3051), for the system's cause
    ReadOnly,      // the file, or its folder, cannot be written (3027)
    Gone,          // the file was moved or deleted since it was opened (3024)
    DiskFull,      // the disk had no room for the write (3026)
    NotADatabase,  // the file is no database, or its pages are damaged (3343)
    Refused,       // the layer refused the request itself: a table or field not there, a value its
                   // field cannot hold, a record deleted meanwhile (0, 3167, 3010)
    Written,       // a row the save wrote breaks the table's rule (db::BreakCause::Written)
    Stood,         // the table broke its rule the same way before the save (db::BreakCause::Stood)
    Met,           // the rule breaks where the save meets another program's change (db::BreakCause::Met)
};

// What each program tells of a cause. None (0) is the site's own message:
// - Kolvar, Held: the database engine's number and description (3356), as the order book, the
//   one exclusive open of the program, tells it; Refused: a reader's damage of the table (1315,
//   the table named), a writer's own refusal; Written: the writer's own, by the rule's kind; Met:
//   the writer's offer to read the table again (1350), else the rule named (1315).
// - Tabulo, Written: the editor's own, by the rule's kind (the reload offer where it has none).
struct LibraryFaultMessages {
    LibraryFault fault;
    MessageId kolvar;
    tabulo::MessageId tabulo;
};

inline constexpr std::array<LibraryFaultMessages, 11> kLibraryFaultMessages{{
    {LibraryFault::Held, {}, tabulo::msg::LibraryHeld},
    {LibraryFault::Busy, msg::LibraryInUse, tabulo::msg::LibraryHeld},
    {LibraryFault::CannotOpen, msg::LibraryCannotOpen, tabulo::msg::LibraryCannotOpenAtSave},
    {LibraryFault::ReadOnly, msg::LibraryReadOnly, tabulo::msg::LibraryReadOnlyAtSave},
    {LibraryFault::Gone, msg::LibraryGone, tabulo::msg::LibraryGoneAtSave},
    {LibraryFault::DiskFull, msg::LibraryDiskFull, tabulo::msg::LibraryDiskFullAtSave},
    {LibraryFault::NotADatabase, msg::LibraryNotADatabase, tabulo::msg::LibraryDamaged},
    {LibraryFault::Refused, {}, tabulo::msg::NotStored},
    {LibraryFault::Written, {}, {}},
    {LibraryFault::Stood, msg::LibraryDamaged, tabulo::msg::LibraryDamaged},
    {LibraryFault::Met, {}, tabulo::msg::TableChangedReload},
}};

// The cause of an error of the database layer, read from its number.
LibraryFault faultOf(const db::DbError& e);
// Whose a break of a table's rule is, as the one save answered it.
LibraryFault faultOf(const db::RowsBreakRule& e);
// The row of the table for a cause.
const LibraryFaultMessages& messagesOf(LibraryFault fault);

// What the message of a cause of the file's carries under its text: the library (the file the
// error names, else `libraries`, the files the site read or wrote), and for a file the engine
// cannot open the system's cause: "Lib 文件夹中的 EIIronLib.mdb：系统找不到该文件的路径".
std::string faultDetail(const db::DbError& e, const std::vector<std::string>& libraries);

// What Kolvar tells of a library read or write that the database layer refused (`e`; `libraries`
// the files the site read or wrote, named when the error names none): the message of its cause
// with faultDetail under it; a request the layer refused itself (Refused) is `otherwise`, the
// site's own (a reader: the table damaged, 1315 naming it; a writer: its own refusal); an
// exclusive open refused (Held), the engine's number and description.
Problem libraryProblem(const db::DbError& e, const std::vector<std::string>& libraries, Problem otherwise);
inline Problem libraryProblem(const db::DbError& e, const std::string& library, Problem otherwise) {
    return libraryProblem(e, std::vector<std::string>{library}, std::move(otherwise));
}
// The same, left pending (AppContext::LastMessageCode with its detail) for a system procedure: an
// exclusive open refused, which no pending code carries in the engine's words, as in use (1384).
// An `otherwise` of no problem leaves the pending code as it was.
void setLibraryPending(AppContext& ctx, const db::DbError& e, const std::string& library, Problem otherwise);

}  // namespace engdata
}  // namespace kolvar
