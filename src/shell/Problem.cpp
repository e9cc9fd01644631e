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

Problem fileNotSaved(MessageId code, const std::string& path, FileSave why) {
    const char* cause = "写入文件时出错，或文件所在的文件夹不存在。";
    switch (why) {
        case FileSave::NotAFile:
            cause = "这个名称是文件夹或其它不是文件的项目，不能用它保存。";
            break;
        case FileSave::ReadOnly:
            cause = "文件或所在的文件夹不能写入（只读，或没有写入权限）。";
            break;
        case FileSave::NotFollowed:
            cause = "路径经过其他用户在公用文件夹中建立的链接，系统不允许跟随这个链接。";
            break;
        case FileSave::NoSpace:
            cause = "磁盘空间已满。";
            break;
        case FileSave::Written:
        case FileSave::Failed:
            break;
    }
    return Problem{code, 0, {}, path + "：" + cause};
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
