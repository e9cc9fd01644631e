// The floating pick-list editor's rules that hold for every opener: the fill from a library
// table, the right-edge rule of the pick-list boxes, and the opening itself in its fixed order
// (target first, then list, place and text, then the focus), which the box and grid openers
// share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entry/EditTarget.h"
#include "entry/FloatPorts.h"
#include "shell/Problem.h"

namespace kolvar::entry {

// What a fill of the list came to.
enum class FillResult {
    Shown,    // the list is filled and the editor shown
    Hidden,   // an empty argument or a library that could not be read: the editor stays hidden
    Stopped,  // the opener reported a problem itself and opens nothing further
};

// The values of one field of a library table in stored order, each as text, a Null as "".
// An empty argument reads nothing and gives Hidden with no entries; a database, table or field
// that cannot be read gives Hidden with the entries read before the failure. Nothing is trimmed,
// sorted or made unique.
FillResult LoadFloatList(const std::string& dbPath, const std::string& tableName,
                         const std::string& fieldName, std::vector<std::string>& entries);

// LoadFloatList into the editor: hidden and cleared first, shown only when the fill completed.
FillResult fillFromLibrary(FloatEditorPort& editor, const std::string& dbPath, const std::string& tableName,
                           const std::string& fieldName);
// A list the opener makes itself: cleared, filled and shown.
FillResult fillWithItems(FloatEditorPort& editor, const std::vector<std::string>& items);

// A mouse position over a box, twips from its left edge, as whole pixels (the last mouse
// position the box openers judge a click by).
int mouseXPixels(double xTwips);
// The right-edge rule: a click opens the list when the last mouse position lies in the box's
// rightmost 11 whole pixels (or beyond).
bool onRightEdge(int boxWidthTwips, int mouseX);

// Where and over what an opener lays the editor.
struct FloatOpening {
    std::string frame;    // the container and mActFraName
    std::string control;  // mActCtlName
    bool cell = false;    // a grid cell: mRow and mCol are set first
    int row = 0, col = 0;
    int left = 0, top = 0, width = 0;  // twips in the frame
    bool focus = true;
};

// The opening of the editor in its fixed order: the cell, the container, the frame and control
// names, the fill, the place, the target's text (which runs the typing path into the new
// target), and the focus. The fill is the opener's; Stopped ends the opening after the names.
// The target's text is read after the fill. A hidden editor is placed and given the text but not
// the focus. Returns the fill's result.
FillResult openFloatEditor(EditTarget& target, FloatEditorPort& editor, const FloatOpening& opening,
                           const std::function<FillResult()>& fill,
                           const std::function<std::string()>& targetText);

}  // namespace kolvar::entry

namespace kolvar::entry {

// The own loop of the winding-method and production-team boxes: the non-empty values of a
// table's "Name" field in stored order. Returns no problem with the list, the box's missing-file
// message (msg::TechLibMissing, msg::WorkLibMissing) when the library file is missing, or
// msg::LibraryDamaged when the library lacks the table or field, a library that cannot be read for
// a cause of the file's by that cause (engdata::libraryProblem) (nothing is listed then).
Problem loadNamedEntries(const std::string& libDir, const std::string& file, const std::string& table,
                         MessageId missingCode, std::vector<std::string>& names);

}  // namespace kolvar::entry
