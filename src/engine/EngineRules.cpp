/*
 * Fixed design rules that need no design state: table and formula lookups for core mounting holes,
 * the ambient factor, class temperatures and winding factors, plus small helpers for turn length,
 * wire diameter and turn counts, each computed from its arguments alone.
 */
#include "engine/EngineRules.h"

#include <array>

#include "base/Numbers.h"
#include "base/Text.h"

namespace kolvar {

double MountingHoleDia(std::string_view coreSpec) {
    const std::string n = Trim(coreSpec);
    // Sizes starting with "G" are judged only by their last two characters, so a G name ending in
    // anything else gives 0 without reaching the EI table.
    if (Left(n, 1) == "G") {
        const std::string last = Right(n, 2);
        if (last == "19") return 4;
        if (last == "22" || last == "26") return 5;
        if (last == "30" || last == "35" || last == "40") return 6;
        return 0;
    }
    struct Hole {
        const char* name;
        double dia;
    };
    static constexpr std::array<Hole, 20> kHoles{{
        {"EI66", 5},    {"EI76", 5},   {"EI86", 6.5}, {"EI96", 6.5}, {"EI105", 6.5},
        {"EI114", 6.5}, {"EI133", 7},  {"EI150", 8},  {"EI152", 8},  {"EI162", 8},
        {"EI168", 10},  {"EI180", 10}, {"EI190", 10}, {"EI192", 10}, {"EI216", 10},
        {"EI222", 12},  {"EI228", 12}, {"EI270", 12}, {"EI300", 12}, {"EI305", 12},
    }};
    // Linear search with an exact, case-sensitive match after trimming; an unknown name falls
    // through to 0.
    for (const Hole& h : kHoles)
        if (n == h.name) return h.dia;
    return 0;
}

double AmbientFactor(double t) {
    // Piecewise linear in t; for example t = 30 gives 20 * 0.004 + 0.94 = 1.02, and ambients below
    // 10 continue the first line downward.
    if (t <= 50) return (t - 10) * 0.16 / 40 + 0.94;
    if (t <= 80) return (t - 50) * 0.085 / 30 + 1.1;
    // 80..100 degC; hotter ambients (which the inputs do not offer) continue the same line.
    return (t - 80) * 0.06 / 20 + 1.2;
}

int ClassWorkTemp(std::string_view isoClass) {
    if (isoClass == "A") return 75;
    if (isoClass == "E") return 90;
    if (isoClass == "B") return 100;
    if (isoClass == "F") return 125;
    if (isoClass == "H") return 150;
    return 0;
}

WindFactors WindingFactors(float bareDia, int32_t windSkill) {
    float fa;
    float fc;
    if (bareDia < 0.11f) {
        fa = 1.12f;
        fc = 1.13f;
    } else if (bareDia < 0.15f) {
        fa = 1.08f;
        fc = 1.1f;
    } else {
        fa = 1.05f;
        fc = 1.07f;
    }
    float skill = 1.0f;
    switch (windSkill) {
        case 1:
            skill = 1.05f;
            break;  // 生手
        case 2:
            skill = 1.02f;
            break;  // 初级工
        case 3:
            skill = 1.0f;
            break;  // 普通工
        case 4:
            skill = 0.985f;
            break;  // 熟练工
        case 5:
            skill = 0.97f;
            break;  // 机器绕制
        default:
            break;
    }
    // The product is taken in double before narrowing; for example bareDia 0.12 and skill 4 give
    // fa 1.08 * 0.985 = 1.0638, and any skill outside 1..5 keeps the factor 1.
    return {CSng(static_cast<double>(fa) * skill), CSng(static_cast<double>(fc) * skill)};
}

double TurnLength(double r, double bobbinPerim) {
    // 6.28318 is 2 pi, so the result is the bobbin perimeter plus the circumference of a circle of
    // radius r.
    return 6.28318 * r + bobbinPerim;
}

float WireForDensity(double current, double density) {
    // 1128.38 is 1000 * sqrt(4 / pi), so the diameter comes out in micrometres, is rounded to the
    // nearest by +0.5 and Int, and returns to mm: I = 2, J = 2.5 gives sqrt(0.8) * 1128.38 =
    // 1009.2, then 1.009.
    return CSng(Int(Sqrt(Div(current, density)) * 1128.38 + 0.5) * 0.001);
}

float WindingTurns(double turnsPerVolt, double volts) {
    return CSng(Int(turnsPerVolt * volts + 0.5));
}

}  // namespace kolvar
