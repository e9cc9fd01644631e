// A message-box seam for tests: every box is recorded, and the answers come from a queue the
// test fills in order. A box asked when the queue is empty gets the answer a closed box would
// give (Ok for one button, No for Yes/No, Cancel otherwise) and counts as unscripted.
#pragma once

#include <deque>
#include <vector>

#include "shell/MessageBoxSeam.h"

namespace kolvar {

class ScriptedMessageBox : public MessageBoxSeam {
public:
    void answer(MessageAnswer a) { answers_.push_back(a); }

    MessageAnswer showMessageBox(const MessageBoxRequest& request) override;

    const std::vector<MessageBoxRequest>& shown() const { return shown_; }
    // The code shown in a box built by the catalogue ("错误代码：" + digits), 0 when the text
    // does not begin that way.
    static int codeOf(const MessageBoxRequest& request);
    // Codes of every box shown so far, 0 for boxes without a code.
    std::vector<int> codes() const;
    size_t unscripted() const { return unscripted_; }
    size_t pending() const { return answers_.size(); }
    void clear() {
        shown_.clear();
        unscripted_ = 0;
    }

private:
    std::deque<MessageAnswer> answers_;
    std::vector<MessageBoxRequest> shown_;
    size_t unscripted_ = 0;
};

}  // namespace kolvar
