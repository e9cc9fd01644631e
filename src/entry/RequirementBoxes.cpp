#include "entry/RequirementBoxes.h"

#include "uikit/Twips.h"

namespace kolvar::entry {

const std::vector<RequirementBox>& requirementBoxes() {
    using enum BoxList;
    static const std::vector<RequirementBox> kBoxes = {
        {"txtCtm", "fraNormal", Customer, "OrderLib.mdb", "Customer", "", true, 0},
        {"txtType", "fraNormal", Library, "TechLib.mdb", "TransformerType", "Name", false, 0},
        {"txtSafe", "fraNormal", Library, "TechLib.mdb", "SafeStd", "Name", true, 0},
        {"txtNumber", "fraNormal", None, "", "", "", true, 0},
        {"txtPower", "fraData", None, "", "", "", true, 0},
        {"txtBio", "fraData", Library, "TechLib.mdb", "Regulation", "Value", true, 0},
        {"txtFrq", "fraData", Library, "TechLib.mdb", "Frequency", "Value", true, 0},
        {"txtCurNo", "fraData", Library, "TechLib.mdb", "NoLoadCurrent", "Value", true, 0},
        {"txtIrLib", "fraData", Grades, "", "", "", false, 0},
        {"txtB", "fraData", Library, "TechLib.mdb", "MagInducIntensity", "Value", true, 0},
        {"txtJY", "fraData", Library, "TechLib.mdb", "CurrentDensity", "Value", true, 0},
        {"txtJF", "fraData", Library, "TechLib.mdb", "CurrentDensity", "Value", true, 0},
        {"txtIrSpecE", "fraStrucE", CoreSizes, "", "", "", false, 0},
        {"txtIrWidthE", "fraStrucE", StackThicks, "", "", "", true, 0},
        {"txtStrucE", "fraStrucE", Structures, "", "", "", true, 0},
        {"txtMatelE", "fraStrucE", Library, "TechLib.mdb", "CobMaterial", "Name", true, 0},
        {"txtLeadMode", "fraStrucE", Library, "TechLib.mdb", "LineMode", "Name", true, 0},
        {"txtLineLength", "fraStrucE", Library, "TechLib.mdb", "LineLength", "Value", true, 0},
        {"txtWeitE", "fraStrucE", Library, "TechLib.mdb", "TrWeight", "Value", true, 0},
        {"txtLenE", "fraStrucE", Library, "TechLib.mdb", "TrLength", "Value", true, 0},
        {"txtWidE", "fraStrucE", Library, "TechLib.mdb", "TrWidth", "Value", true, 0},
        {"txtHeiE", "fraStrucE", Library, "TechLib.mdb", "TrHeight", "Value", true, 0},
        {"txtMakeModule", "Frame2", NamedEntries, "TechLib.mdb", "WindingMode", "Name", false, 2004},
        {"Text4", "Frame2", NamedEntries, "WorkLib.mdb", "Group", "Name", false, 2005},
    };
    return kBoxes;
}

const RequirementBox* requirementBox(const std::string& name) {
    for (const RequirementBox& b : requirementBoxes())
        if (name == b.name) return &b;
    return nullptr;
}

int floatTopOver(const std::string& box, int boxTopTwips) {
    if (box == "txtB" || box == "txtBio") return boxTopTwips - 15;
    return boxTopTwips - uikit::kTwipsPerPixel;
}

bool focusOnOpen(const std::string& box) {
    return box != "txtIrWidthE";
}

}  // namespace kolvar::entry
