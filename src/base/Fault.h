// The one run-time fault of the program, and what else is thrown and who catches it.
//
// RuntimeFault is the fault of the program's own arithmetic: checked arithmetic raises it
// exactly where the old run time raised an error (division by zero, overflow on store, square
// root of a negative, an index outside a table). Besides it:
// - the database layer throws db::DbError (db/Database.h) when a library refuses an operation
//   (a missing file, table or field, a value that does not fit its column, a lock held, a
//   record another connection deleted);
// - a save that finds a library table no longer holding the records it read earlier (another
//   program added, deleted or moved records since) throws db::StoredTableChanged
//   (db/StoredTable.h) before it writes anything; the save that read them catches it and offers
//   to read the table again (Tabulo's editors through tabulo::EditorWindow::saveOrTell, 1053;
//   Kolvar's bobbin dialog, engdata/BobbinSel.h, 1350);
// - the standard library throws its own (std::bad_alloc, std::out_of_range, the file system's
//   errors), which no code of ours throws on purpose;
// - a programming error throws std::logic_error or std::invalid_argument: an action name the
//   main window's command table does not hold (while the window is built, so the program stops
//   at once), a picture the bitmap writer of the picture generator cannot write.
// Who catches: a procedure that traps errors as the old program did catches RuntimeFault or
// DbError where it stands and turns it into its message code (the loaders, the savers, the
// library editor around each read and save, tabulo/ui/EditorWindow.h). Whatever else ends a
// command or a window event of the main program is caught by its guard, runCommandGuarded
// (shell/CommandGuard.h) over runTrapped below: any std::exception, logged and told (1338).
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace kolvar {

enum class FaultKind {
    DivisionByZero,   // x / 0
    Overflow,         // a value that does not fit the whole-number or Single it is stored into
    InvalidValue,     // NaN or infinity stored, square root or log of a value out of domain
    IndexOutOfRange,  // an index outside a table's bounds
    TypeMismatch,     // a text or Null where a number is required
};

class RuntimeFault : public std::exception {
public:
    RuntimeFault(FaultKind kind, std::string where);
    FaultKind kind() const noexcept { return kind_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    FaultKind kind_;
    std::string text_;
};

[[noreturn]] void raiseFault(FaultKind kind, const char* where = "");

// Runs a command or an event of a window the way the old forms trapped errors: a fault ends it
// where it arose and the program goes on. False when it ended that way; onFault then receives
// the fault's text (what()) once, so that the caller can log it and tell the user. Anything
// thrown that is not a std::exception is no fault of the program's and goes on.
template <class F, class OnFault>
bool runTrapped(F&& f, OnFault&& onFault) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {  // RuntimeFault and the database layer's DbError among them
        onFault(std::string(e.what()));
    }
    return false;
}

// The same, for a caller that has nothing to do with the fault beyond going on.
template <class F>
bool runTrapped(F&& f) {
    return runTrapped(std::forward<F>(f), [](const std::string&) {});
}

}  // namespace kolvar
