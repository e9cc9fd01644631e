// The one way the program shows a message box. The windows implement it with a real box;
// tests script it. Texts are UTF-8; line breaks in texts are "\r\n".
#pragma once

#include <string>

namespace kolvar {

enum class MessageIcon { None, Information, Exclamation, Question, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

class MessageBoxSeam {
public:
    virtual ~MessageBoxSeam() = default;
    // Shows a modal box and returns the button that closed it (Ok for a box with one button;
    // closing a Yes/No box by other means answers No, a box with Cancel answers Cancel).
    virtual MessageAnswer showMessageBox(const MessageBoxRequest& request) = 0;
};

}  // namespace kolvar
