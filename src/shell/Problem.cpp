#include "shell/Problem.h"

#include "shell/MessageCatalog.h"

namespace kolvar {

Problem takePending(int& lastMessageCode) {
    const Problem p{msg::fromPending(lastMessageCode > 0 ? lastMessageCode : 0)};
    lastMessageCode = 0;
    return p;
}

void tell(MessageBoxSeam& box, Problem problem) {
    if (!problem) return;
    int pending = 0;
    KolvarModule::ShowMessage(box, problem.message, pending);
}

}  // namespace kolvar
