#include "shell/Problem.h"

#include <utility>

#include "shell/MessageCatalog.h"

namespace kolvar {

Problem takePending(int& lastMessageCode) {
    const Problem p{msg::fromPending(lastMessageCode > 0 ? lastMessageCode : 0)};
    lastMessageCode = 0;
    return p;
}

Problem takePending(int& lastMessageCode, PendingDetail& detail) {
    const int code = lastMessageCode;
    Problem p = takePending(lastMessageCode);
    if (p && detail.code == code) p.detail = std::move(detail.text);
    detail = PendingDetail{};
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
    if (!problem.detail.empty()) {
        MessageBoxRequest request = composeMessage(problem.message);
        request.text += "\r\n\r\n" + problem.detail;
        box.showMessageBox(request);
        return;
    }
    int pending = 0;
    KolvarModule::ShowMessage(box, problem.message, pending);
}

}  // namespace kolvar
