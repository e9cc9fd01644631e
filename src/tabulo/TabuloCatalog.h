// The library editor's own message catalogue and its message box form. Tabulo keeps a
// catalogue apart from Kolvar's: the same ids may carry other texts here.
#pragma once

#include <string>
#include <string_view>

#include "db/Database.h"
#include "db/RuleBreak.h"
#include "shell/MessageBoxSeam.h"
#include "shell/TabuloMessageIds.h"

namespace kolvar::tabulo {

// The text of an id exactly as stored (message texts end with one blank).
std::string_view catalogText(MessageId id);
// A check's message as the rule it names, for the reload question of a save whose rows break it:
// the text without its closing blanks, mark and "，数据没有保存：".
std::string ruleText(MessageId id);
// Whether the catalogue holds a number (the check of the table against the catalogue).
bool hasCatalogText(int number);

// The message box form: "错误代码：", the id in decimal digits, two line breaks and the
// id's text (then `extra`, when given), under the title " " + the title id's text.
MessageBoxRequest composeMessage(MessageId id, MessageId titleId, MessageIcon icon,
                                 MessageButtons buttons = MessageButtons::Ok, const std::string& extra = {});

// Shows the catalogue's message of an id in that form and returns the answer.
MessageAnswer showCatalogBox(MessageBoxSeam& box, MessageId id, MessageId titleId, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::Ok, const std::string& extra = {});

// A box whose whole text is given, under " " + the title id's text, OK and information icon
// (the missing-library box of the core editors, the duplicate-table box).
void showPlainBox(MessageBoxSeam& box, const std::string& text, MessageId titleId);

// The box of a save that wrote nothing: the refusal message NotStored under the save title,
// with the reason (the database's description of its error, or the fault's text) after it.
void showNotSaved(MessageBoxSeam& box, const std::string& reason);

// The question of a save that wrote nothing because another program changed the table since
// the load: 1053 under title 1912, Yes and No; true when the answer is Yes (load it again).
bool askReloadChanged(MessageBoxSeam& box);

// The question of a save whose rows, as it would have left them, break the table's rule where the
// user's change meets what another program saved since the load: askReloadChanged with the row
// and the rule on a line of their own.
bool askReloadBroken(MessageBoxSeam& box, const db::RuleBreak& broken);

// The box of a save that wrote nothing because the table broke its rule before it (a damage that
// stood before the save, most often before the load): LibraryDamaged under the library-data
// title, then the library's file name, the table, the row and the rule broken, and on a line of
// its own where to mend it (`mend`: mendInEditor(), mendCoreLibrary()).
void showTableDamaged(MessageBoxSeam& box, const std::string& libPath, const std::string& table,
                      const db::RuleBreak& broken, const std::string& mend);
// Where to mend a row the editor shows: in the editor itself.
std::string mendInEditor();
// Where to mend a core record's figures, which no program writes: an intact core library.
std::string mendCoreLibrary();

// The box of a money value the library's currency fields cannot hold (MoneyOutOfRange under the
// input title), with the cell (its row, column and the text as typed) after the text.
void showMoneyOutOfRange(MessageBoxSeam& box, const std::string& cell);

// A save or record command the database layer refused, told by its cause, as the one table of
// library faults names its message (engdata::kLibraryFaultMessages), nothing written: the library
// in use by another program (LibraryHeld, under the save title), one the engine cannot open
// (LibraryCannotOpenAtSave, the file's name and the system's cause after it), read-only
// (LibraryReadOnlyAtSave), a full disk (LibraryDiskFullAtSave), the file moved or deleted since the
// load (LibraryGoneAtSave, under the missing-library title), each with the file's name after it;
// a file that is no database or is damaged (LibraryDamaged, the file and where to mend it: an
// intact library file). False, showing nothing, for a refusal of the database layer's own (a
// value its field cannot hold, a table or field not there), which the caller words.
bool tellLibraryFault(MessageBoxSeam& box, const db::DbError& e);

// The closing question 1080 under title 1912, Yes and No; true when the answer is Yes.
bool askLeaveUnsaved(MessageBoxSeam& box);

}  // namespace kolvar::tabulo
