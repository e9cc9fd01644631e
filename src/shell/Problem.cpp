#include "shell/Problem.h"

#include <utility>

#include "shell/MessageCatalog.h"

namespace kolvar {

Problem takePending(int& lastMessageCode) {
    const Problem p{msg::fromPending(lastMessageCode > 0 ? lastMessageCode : 0)};
    lastMessageCode = 0;
    return p;
}

Problem databaseProblem(int number, std::string description) {
    return Problem{MessageId{}, number, std::move(description)};
}

void tell(MessageBoxSeam& box, const Problem& problem) {
    if (problem.databaseError != 0) {
        box.showMessageBox(composeDatabaseMessage(problem.databaseError, problem.description));
        return;
    }
    if (!problem) return;
    int pending = 0;
    KolvarModule::ShowMessage(box, problem.message, pending);
}

}  // namespace kolvar
