// The library editor's own message catalogue and its message box form. Tabulo keeps a
// catalogue apart from Kolvar's: the same ids may carry other texts here.
#pragma once

#include <string>
#include <string_view>

#include "shell/MessageBoxSeam.h"

namespace kolvar::tabulo {

// Ids that code refers to by name.
inline constexpr int kMsgBobbinSize = 1031;        // a bobbin row's size name is not in its list
inline constexpr int kMsgBobbinEmpty = 1032;       // a required bobbin dimension is zero
inline constexpr int kMsgNoFirstPrice = 1033;      // price fill without a first price
inline constexpr int kMsgWireZero = 1036;          // a wire row with a zero among its first four values
inline constexpr int kMsgBobbinOrder = 1041;       // bobbin rows out of size / stack order
inline constexpr int kMsgBobbinSelect = 1042;      // a bobbin selection not on the first row of its run
inline constexpr int kMsgNoColourName = 1050;      // colour save without a name
inline constexpr int kMsgNotStored = 1052;         // general editor: refused values
inline constexpr int kMsgUnsavedQuestion = 1080;   // the closing question
inline constexpr int kMsgHeading = 1900;           // "错误代码："
inline constexpr int kTitleInput = 1901;           // "数据输入错误"
inline constexpr int kTitleFileMissing = 1902;     // "数据库文件丢失错误"
inline constexpr int kTitleSaveNotice = 1912;      // "数据保存提示"
inline constexpr int kTitleDuplicateTable = 1916;  // "表名重复错误"
inline constexpr int kMsgLineLibMissing = 2001;
inline constexpr int kMsgWorkLibMissing = 2005;
inline constexpr int kTextEdit = 2099;           // "编辑"
inline constexpr int kTextOpenBobbinLib = 2100;  // "打开骨架库文件"
inline constexpr int kTextOpenDatabase = 2101;   // "打开数据库文件"

// The text of an id exactly as stored (message texts end with one blank); empty for an
// id the catalogue does not hold.
std::string_view catalogText(int id);
bool hasCatalogText(int id);

// The message box form: "错误代码：", the id in decimal digits, two line breaks and the
// id's text (then `extra`, when given), under the title " " + the title id's text.
MessageBoxRequest composeMessage(int id, int titleId, MessageIcon icon,
                                 MessageButtons buttons = MessageButtons::Ok, const std::string& extra = {});

// Shows a message in that form and returns the answer.
MessageAnswer showMessage(MessageBoxSeam& box, int id, int titleId, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok, const std::string& extra = {});

// A box whose whole text is given, under " " + the title id's text, OK and information icon
// (the missing-library box of the core editors, the duplicate-table box).
void showPlainBox(MessageBoxSeam& box, const std::string& text, int titleId);

// The closing question 1080 under title 1912, Yes and No; true when the answer is Yes.
bool askLeaveUnsaved(MessageBoxSeam& box);

}  // namespace kolvar::tabulo
