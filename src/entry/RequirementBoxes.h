// The requirement boxes that offer a pick list or take Enter: their frame, where their list
// comes from, and how the editor opens over them.
#pragma once

#include <string>
#include <vector>

#include "entry/InputSurface.h"
#include "shell/MessageIds.h"

namespace kolvar::entry {

enum class BoxList {
    None,          // no list (Enter only)
    Library,       // a field of a library table, through LoadFloatList
    Customer,      // OrderLib.mdb Customer, field by DesignRecord.CustomerByName
    Structures,    // the three bobbin structures
    Grades,        // the built-in core-material grades
    CoreSizes,     // SysIron of the current core library
    StackThicks,   // the stack thicknesses of the chosen core size
    NamedEntries,  // the box's own loop over a table's non-empty names
};

struct RequirementBox {
    InputBox box;
    const char* frame;
    BoxList list;
    const char* file;  // library file in LibDir
    const char* table;
    const char* field;
    bool enterKey;          // Enter in the box gives the editor the focus
    MessageId missingCode;  // the own loops: the message of a missing library file
};

// The boxes of the technical sheet and of the production sheet's heading frame, in one table.
const std::vector<RequirementBox>& requirementBoxes();
// The row of a box; nullptr for a box outside the table.
const RequirementBox* requirementBox(InputBox box);

// Top of the editor over a box: one pixel above it, exactly 15 twips for txtB and txtBio.
int floatTopOver(InputBox box, int boxTopTwips);
// The editor takes the focus when it opens over the box (all but the stack thickness).
bool focusOnOpen(InputBox box);

}  // namespace kolvar::entry
