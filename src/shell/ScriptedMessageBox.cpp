#include "shell/ScriptedMessageBox.h"

#include <cstdlib>

namespace kolvar {

MessageAnswer ScriptedMessageBox::showMessageBox(const MessageBoxRequest& request) {
    shown_.push_back(request);
    if (!answers_.empty()) {
        const MessageAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    ++unscripted_;
    switch (request.buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        default:
            return MessageAnswer::Cancel;
    }
}

int ScriptedMessageBox::codeOf(const MessageBoxRequest& request) {
    static constexpr const char kHeading[] = "错误代码：";
    const std::string& t = request.text;
    const size_t n = sizeof(kHeading) - 1;
    if (t.compare(0, n, kHeading) != 0) return 0;
    size_t i = n;
    int code = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') code = code * 10 + (t[i++] - '0');
    return code;
}

std::vector<int> ScriptedMessageBox::codes() const {
    std::vector<int> out;
    for (const auto& r : shown_) out.push_back(codeOf(r));
    return out;
}

}  // namespace kolvar
