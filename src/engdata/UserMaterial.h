// The rules of the user-material dialog: the three figures of a core material the grade table
// lacks (reference specific loss Ps in W/kg, density in g/cm3, stacking factor), kept in the
// settings with the flux density (T) they were entered for.
#pragma once

#include <optional>
#include <string>

#include "record/SettingsRecord.h"
#include "shell/MessageBoxSeam.h"
#include "shell/MessageIds.h"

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

// What a lamination steel can be, for each figure: its name and unit as a message's detail
// names them, and the least and the most of it. Non-oriented and grain-oriented silicon steels
// lose from about 0.5 W/kg (grain-oriented at 1.5 T) to 13 W/kg (the poorest non-oriented grade
// at 1.5 T, 50 Hz; some 21 W/kg at 1.7 T, 60 Hz, the highest reference point of the loss
// law); they weigh 7.49 (6.5 % silicon) to 7.87 g/cm3 (pure iron); a stack holds 0.9 to 0.98
// of its height in steel (thin or loosely pressed laminations somewhat less), and never more
// than all of it. A slip of the decimal point (96 for 0.96, 76.5 for 7.65) falls outside.
struct UserMaterialBound {
    const char* name;
    double least, most;
    const char* unit;
};
inline constexpr UserMaterialBound kUserPsBound{"单位铁损 Ps", 0.3, 25, " W/kg"};
inline constexpr UserMaterialBound kUserDensityBound{"材料密度", 7.4, 7.9, " g/cm3"};
inline constexpr UserMaterialBound kUserStackFactorBound{"叠装系数", 0.8, 1, ""};

// The three figures the dialog takes, in the order it checks them: the settings member that
// keeps each, the dialog's code when it is missing or refused, and its bound.
struct UserSteelFigure {
    float SettingsRecord::*member;
    MessageId code;
    const UserMaterialBound* bound;
};
inline constexpr UserSteelFigure kUserSteelFigures[] = {
    {&SettingsRecord::UserPs, msg::UserPsMissing, &kUserPsBound},
    {&SettingsRecord::UserDensity, msg::UserDensityMissing, &kUserDensityBound},
    {&SettingsRecord::UserStackFactor, msg::UserStackFactorMissing, &kUserStackFactorBound},
};

// The one judgement of the user's steel, asked by the dialog for each figure typed, by every
// design that reads the figures (mdlData::TakeUserSteel) and by the settings writer: what is
// wrong with `v`, as the settings keep it (a Single), as a figure of `bound` (the bound it is
// past, as a message's detail names it); none when a steel can have it.
std::optional<std::string> steelFigureFault(const UserMaterialBound& bound, double v);

// The user's steel as a design reads it, judged: the reference specific loss, the reference
// point it is stated for (one of the four of UserPsRef), and with `whole` the density and the
// stacking factor. The first that no steel has, as a message's detail; none when all hold.
std::optional<std::string> userSteelFault(float ps, float psRef, float density, float stackFactor,
                                          bool whole);

// OK: takes the three boxes in the order Ps, density, stacking factor; the first that is not
// above 0, or that the judgement refuses, is set to 0 with its code (1022, 1023, 1024; past a
// bound with the bound as the detail) and the rest stay. With all three valid the settings file
// is written and the code is 0. A figure set to 0 here stays 0 for the run and never reaches the
// settings file (saveSettings).
void acceptUserMaterial(AppContext& ctx, MessageBoxSeam& box, const std::string& ps,
                        const std::string& density, const std::string& stackFactor);

// Cancel: the values kept at opening come back; code 2010.
void cancelUserMaterial(AppContext& ctx, const UserMaterialForm& form);

}  // namespace engdata
}  // namespace kolvar
