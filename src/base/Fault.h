// The one run-time fault of the program. Checked arithmetic raises it exactly where the old
// run time raised an error (division by zero, overflow on store, square root of a negative,
// an index outside a table); the procedure that traps errors catches it. Nothing else is thrown.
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
