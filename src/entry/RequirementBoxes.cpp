#include "entry/RequirementBoxes.h"

#include "shell/MessageIds.h"
#include "uikit/Twips.h"

namespace kolvar::entry {

const std::vector<RequirementBox>& requirementBoxes() {
    using enum BoxList;
    static const std::vector<RequirementBox> kBoxes = {
        {InputBox::Customer, "fraNormal", Customer, "OrderLib.mdb", "Customer", "", true, 0},
        {InputBox::Type, "fraNormal", Library, "TechLib.mdb", "TransformerType", "Name", false, 0},
        {InputBox::SafetyStandard, "fraNormal", Library, "TechLib.mdb", "SafeStd", "Name", true, 0},
        {InputBox::OrderNo, "fraNormal", None, "", "", "", true, 0},
        {InputBox::Power, "fraData", None, "", "", "", true, 0},
        {InputBox::Regulation, "fraData", Library, "TechLib.mdb", "Regulation", "Value", true, 0},
        {InputBox::Frequency, "fraData", Library, "TechLib.mdb", "Frequency", "Value", true, 0},
        {InputBox::NoLoadCurrent, "fraData", Library, "TechLib.mdb", "NoLoadCurrent", "Value", true, 0},
        {InputBox::CoreMaterial, "fraData", Grades, "", "", "", false, 0},
        {InputBox::FluxDensity, "fraData", Library, "TechLib.mdb", "MagInducIntensity", "Value", true, 0},
        {InputBox::PriDensity, "fraData", Library, "TechLib.mdb", "CurrentDensity", "Value", true, 0},
        {InputBox::SecDensity, "fraData", Library, "TechLib.mdb", "CurrentDensity", "Value", true, 0},
        {InputBox::CoreSize, "fraStrucE", CoreSizes, "", "", "", false, 0},
        {InputBox::StackThickness, "fraStrucE", StackThicks, "", "", "", true, 0},
        {InputBox::Structure, "fraStrucE", Structures, "", "", "", true, 0},
        {InputBox::BobbinMaterial, "fraStrucE", Library, "TechLib.mdb", "CobMaterial", "Name", true, 0},
        {InputBox::LeadMode, "fraStrucE", Library, "TechLib.mdb", "LineMode", "Name", true, 0},
        {InputBox::LeadLength, "fraStrucE", Library, "TechLib.mdb", "LineLength", "Value", true, 0},
        {InputBox::WeightLimit, "fraStrucE", Library, "TechLib.mdb", "TrWeight", "Value", true, 0},
        {InputBox::LengthLimit, "fraStrucE", Library, "TechLib.mdb", "TrLength", "Value", true, 0},
        {InputBox::WidthLimit, "fraStrucE", Library, "TechLib.mdb", "TrWidth", "Value", true, 0},
        {InputBox::HeightLimit, "fraStrucE", Library, "TechLib.mdb", "TrHeight", "Value", true, 0},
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
