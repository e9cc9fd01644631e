// The two paths that carry the floating editor's text into the box or grid cell it edits:
// the commit path (an entry chosen from the list) and the typing path (every change of the edit
// text, typed or set by an opener), with the rules they share and the core-family table of the
// transformer types. Both find their target only through the edit target's frame and control
// names and write nothing when the names match no target.
#pragma once

#include <string>

#include "entry/EditTarget.h"
#include "entry/FloatPorts.h"

namespace kolvar {
struct AppContext;
struct SettingsRecord;

namespace entry {

// One transformer type: its exact text, core family and core library (without extension).
struct CoreFamilyType {
    const char* typeText;
    int family;
    const char* ironLib;
};
inline constexpr CoreFamilyType kCoreFamilyTypes[] = {
    {"EI型单相变压器(国标YEI1)", 1, "EIIronLib"},
    {"EI型单相变压器(常用)", 2, "EIFIronLib"},
    {"EI型单相变压器(GEB)", 3, "GEBIronLib"},
};
// The type of an exact type text (no trimming), nullptr for any other text.
const CoreFamilyType* familyOfType(const std::string& typeText);
// The type text of a family, "" for one outside 1..3.
std::string typeTextOf(int family);
// The default insulation configuration and core material of a family from the settings.
std::string isoConfigOf(const SettingsRecord& s, int family);
std::string coreMaterialOf(const SettingsRecord& s, int family);

// Keeps the characters whose code in code page 936 lies in 0..127 (the ASCII ones).
std::string asciiOnly(const std::string& text);
// The text is not empty and its first character is an ASCII one.
bool startsWithAscii(const std::string& text);
// ".5" -> "0.5"; any text that does not begin with "." is returned as it is.
std::string withLeadingZero(const std::string& text);
// The ambient temperature a safety-grid text stands for: its leading number (blanks ignored)
// rounded half to even, and 40 unless that is 10, 25, 40, 55 or 70.
int ambientOf(const std::string& text);

// The commit path (cboFloat_Click) and the typing path (cboFloat_Change).
void cboFloat_Click(AppContext& ctx, const EditTarget& target, FloatTargets& targets,
                    const std::string& text);
void cboFloat_Change(AppContext& ctx, const EditTarget& target, FloatTargets& targets,
                     const std::string& text);

}  // namespace entry
}  // namespace kolvar
