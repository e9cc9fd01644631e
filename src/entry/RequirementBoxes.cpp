#include "entry/RequirementBoxes.h"

#include "shell/MessageIds.h"
#include "uikit/Twips.h"

namespace kolvar::entry {

const std::vector<RequirementBox>& requirementBoxes() {
    using enum BoxList;
    static const std::vector<RequirementBox> kBoxes = {
        {InputBox::Customer, "fraNormal", Customer, "OrderLib.mdb", "Customer", "", true, {}},
        {InputBox::Type, "fraNormal", Library, "TechLib.mdb", "TransformerType", "Name", false, {}},
        {InputBox::SafetyStandard, "fraNormal", Library, "TechLib.mdb", "SafeStd", "Name", true, {}},
        {InputBox::OrderNo, "fraNormal", None, "", "", "", true, {}},
        {InputBox::Power, "fraData", None, "", "", "", true, {}},
        {InputBox::Regulation, "fraData", Library, "TechLib.mdb", "Regulation", "Value", true, {}},
        {InputBox::Frequency, "fraData", Library, "TechLib.mdb", "Frequency", "Value", true, {}},
        {InputBox::NoLoadCurrent, "fraData", Library, "TechLib.mdb", "NoLoadCurrent", "Value", true, {}},
        {InputBox::CoreMaterial, "fraData", Grades, "", "", "", false, {}},
        {InputBox::FluxDensity, "fraData", Library, "TechLib.mdb", "MagInducIntensity", "Value", true, {}},
        {InputBox::PriDensity, "fraData", Library, "TechLib.mdb", "CurrentDensity", "Value", true, {}},
        {InputBox::SecDensity, "fraData", Library, "TechLib.mdb", "CurrentDensity", "Value", true, {}},
        {InputBox::CoreSize, "fraStrucE", CoreSizes, "", "", "", false, {}},
        {InputBox::StackThickness, "fraStrucE", StackThicks, "", "", "", true, {}},
        {InputBox::Structure, "fraStrucE", Structures, "", "", "", true, {}},
        {InputBox::BobbinMaterial, "fraStrucE", Library, "TechLib.mdb", "CobMaterial", "Name", true, {}},
        {InputBox::LeadMode, "fraStrucE", Library, "TechLib.mdb", "LineMode", "Name", true, {}},
        {InputBox::LeadLength, "fraStrucE", Library, "TechLib.mdb", "LineLength", "Value", true, {}},
        {InputBox::WeightLimit, "fraStrucE", Library, "TechLib.mdb", "TrWeight", "Value", true, {}},
        {InputBox::LengthLimit, "fraStrucE", Library, "TechLib.mdb", "TrLength", "Value", true, {}},
        {InputBox::WidthLimit, "fraStrucE", Library, "TechLib.mdb", "TrWidth", "Value", true, {}},
        {InputBox::HeightLimit, "fraStrucE", Library, "TechLib.mdb", "TrHeight", "Value", true, {}},
        {InputBox::WindMethod, "Frame2", NamedEntries, "TechLib.mdb", "WindingMode", "Name", false,
         msg::TechLibMissing},
        {InputBox::Team, "Frame2", NamedEntries, "WorkLib.mdb", "Group", "Name", false, msg::WorkLibMissing},
    };
    return kBoxes;
}

const RequirementBox* requirementBox(InputBox box) {
    for (const RequirementBox& b : requirementBoxes())
        if (b.box == box) return &b;
    return nullptr;
}

int floatTopOver(InputBox box, int boxTopTwips) {
    if (box == InputBox::FluxDensity || box == InputBox::Regulation) return boxTopTwips - 15;
    return boxTopTwips - uikit::kTwipsPerPixel;
}

bool focusOnOpen(InputBox box) {
    return box != InputBox::StackThickness;
}

}  // namespace kolvar::entry
