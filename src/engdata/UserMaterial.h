// The rules of the user-material dialog: the three figures of a core material the grade table
// lacks (reference specific loss Ps in W/kg, density in g/cm3, stacking factor), kept in the
// settings with the flux density (T) they were entered for.
#pragma once

#include <string>

#include "shell/MessageBoxSeam.h"

namespace kolvar {

struct AppContext;

namespace engdata {

// What the dialog shows when it opens, and what Cancel puts back.
struct UserMaterialForm {
    std::string ps, density, stackFactor;  // the three boxes ("" when not offered)
    std::string psLabel;                   // the caption of the Ps box
    bool inputsEnabled = true;
    bool inputsTouched = true;  // false: BHPsInputLock holds neither 0 nor 1
    float keptPs = 0, keptDensity = 0, keptStackFactor = 0;
};

// The caption of the Ps box, naming the reference point of the loss law
// (SettingsRecord::UserPsRef 0 1.5T/50Hz, 1 1.7T/50Hz, 2 1.5T/60Hz, 3 1.7T/60Hz).
std::string userPsLabel(float userPsRef);

// The explanation box's text (lines joined by line breaks).
std::string userMaterialExplanation();

UserMaterialForm openUserMaterial(const AppContext& ctx);

// OK: takes the three boxes in the order Ps, density, stacking factor; the first that is not
// above 0 is set to 0 with its code (1022, 1023, 1024) and the rest stay. With all three valid
// the settings file is written and the code is 0.
void acceptUserMaterial(AppContext& ctx, MessageBoxSeam& box, const std::string& ps,
                        const std::string& density, const std::string& stackFactor);

// Cancel: the values kept at opening come back; code 2010.
void cancelUserMaterial(AppContext& ctx, const UserMaterialForm& form);

}  // namespace engdata
}  // namespace kolvar
