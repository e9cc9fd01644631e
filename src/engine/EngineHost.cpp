/*
 * Maps each requirement box the engine writes back to the control name of its box on the main
 * window.
 */
#include "engine/EngineHost.h"

namespace kolvar {

std::string_view engineBoxName(EngineBox box) {
    switch (box) {
        case EngineBox::Power:
            return "txtPower";
        case EngineBox::FluxDensity:
            return "txtB";
        case EngineBox::CoreSize:
            return "txtIrSpecE";
        case EngineBox::StackThickness:
            return "txtIrWidthE";
        case EngineBox::Regulation:
            return "txtBio";
    }
    // A value outside the five enumerators falls through the switch and gets an empty view.
    return {};
}

}  // namespace kolvar
