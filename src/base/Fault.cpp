#include "base/Fault.h"

namespace kolvar {

namespace {

const char* faultText(FaultKind kind) {
    switch (kind) {
        case FaultKind::DivisionByZero:
            return "Division by zero";
        case FaultKind::Overflow:
            return "Overflow";
        case FaultKind::InvalidValue:
            return "Invalid procedure call or argument";
        case FaultKind::IndexOutOfRange:
            return "Subscript out of range";
        case FaultKind::TypeMismatch:
            return "Type mismatch";
    }
    return "Run-time fault";
}

}  // namespace

RuntimeFault::RuntimeFault(FaultKind kind, std::string where) : kind_(kind), text_(faultText(kind)) {
    if (!where.empty()) text_ += " (" + where + ")";
}

void raiseFault(FaultKind kind, const char* where) {
    throw RuntimeFault(kind, where ? std::string(where) : std::string());
}

}  // namespace kolvar
