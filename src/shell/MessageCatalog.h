// The message catalogue of the main program and the composition of its information box.
//
// The system's own procedures report a problem as a number: the procedure that detects one sets
// the pending code (AppContext::LastMessageCode) to a catalogue id and returns. Where the window
// takes over, takePending turns the code into a Problem and tell shows it (shell/Problem.h);
// KolvarModule::ShowMessage is the box under both.
#pragma once

#include <string>
#include <string_view>

#include "shell/MessageBoxSeam.h"
#include "shell/MessageIds.h"

namespace kolvar {

// The text of a catalogue id exactly as stored, trailing blanks included; empty when the
// catalogue holds no such id.
std::string_view catalogText(int id);
bool hasCatalogText(int id);

// The title id that the information box uses for a code, 0 when the code has none.
int messageTitleId(int code);
// The id of the second text the box adds after the code's own text, 0 when none.
int messageSecondTextId(int code);

// The information box of a code: "错误代码：", the code in decimal, two line breaks and the
// body (the code's text, for some codes followed by two line breaks and a second text),
// under the title " " + title text (an empty title for a code outside the title table);
// information icon, one OK button. The power-conversion program's name (2116) composes its
// notice instead (composeProgramMissing).
MessageBoxRequest composeMessage(int code);

// The information box of an error of the database engine: "错误代码：", the engine's error
// number, two line breaks and its description, under the title "操作错误提示" (no leading
// blank); one OK button.
MessageBoxRequest composeDatabaseMessage(int number, const std::string& description);

// The notice that the power-conversion program the tools menu starts is missing: 2115, the
// program's name (2116) in double quotes, two line breaks, 2117, two line breaks and 2118, under
// the title " " + 1917; information icon, one OK button. No code is shown: it is no error.
MessageBoxRequest composeProgramMissing();

// The box of a code that asks whether to go on (composeMessage's text and title), Yes and No,
// exclamation icon; true when the answer is Yes.
// `detail`, when given, is shown under the text, as tell shows a problem's detail.
bool askMessage(MessageBoxSeam& box, int code, const std::string& detail = {});

// A Yes/No question under the save-notice title ("数据保存提示"), information icon; true for Yes.
bool askSaveNotice(MessageBoxSeam& box, const std::string& text);

namespace KolvarModule {

// Shows the information box of `code` and then sets lastMessageCode to 0, whatever code was
// passed.
void ShowMessage(MessageBoxSeam& box, int code, int& lastMessageCode);

}  // namespace KolvarModule

}  // namespace kolvar
