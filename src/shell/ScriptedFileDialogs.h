// A file-dialog seam for tests: answers come from queues the test fills, in order; an empty
// queue answers with a cancel. Every request is recorded for the test to inspect.
#pragma once

#include <deque>
#include <vector>

#include "shell/FileDialogSeam.h"

namespace kolvar {

class ScriptedFileDialogs : public FileDialogSeam {
public:
    enum class Kind { Open, Save, Folder, Color };
    struct Call {
        Kind kind;
        FileDialogRequest request;  // title and initDir for a folder; nothing for a colour
        uint32_t initialColor = 0;
    };

    // The next answers. std::nullopt scripts a cancel.
    void answerOpen(std::optional<std::string> path) { opens_.push_back(std::move(path)); }
    void answerSave(std::optional<std::string> path) { saves_.push_back(std::move(path)); }
    void answerFolder(std::optional<std::string> path) { folders_.push_back(std::move(path)); }
    void answerColor(std::optional<uint32_t> color) { colors_.push_back(color); }

    const std::vector<Call>& calls() const { return calls_; }
    // Answers scripted but not yet asked for.
    size_t pending() const { return opens_.size() + saves_.size() + folders_.size() + colors_.size(); }

    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& initDir) override;
    std::optional<uint32_t> chooseColor(uint32_t initial) override;

private:
    template <typename T>
    static std::optional<T> take(std::deque<std::optional<T>>& q) {
        if (q.empty()) return std::nullopt;
        auto v = std::move(q.front());
        q.pop_front();
        return v;
    }
    std::deque<std::optional<std::string>> opens_, saves_, folders_;
    std::deque<std::optional<uint32_t>> colors_;
    std::vector<Call> calls_;
};

}  // namespace kolvar
