#include "engdata/Material.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/AppContext.h"
#include "engdata/EngDataHost.h"
#include "engdata/EngineSettings.h"
#include "engdata/LibraryChecks.h"
#include "engdata/UserMaterial.h"
#include "shell/MessageIds.h"

namespace kolvar {

namespace {

// Index of the grade whose name equals name exactly, 0 when the table does not hold it.
int findGrade(const EngCaches& c, std::string_view name) {
    if (c.GradeData.empty() || c.GradeName.empty()) return 0;
    const int n = std::min(static_cast<int>(CLng(c.GradeData(0, 0))), c.GradeName.upper());
    for (int i = 1; i <= n; ++i)
        if (c.GradeName(i) == name) return i;
    return 0;
}

// The row of the grade table that gives the design its stacking factor, density and Ps: its
// grade (trimmed), for the lamination kinds the table has figures for; 0 none.
inline int tableGrade(const AppContext& ctx, const EngineSettings& s) {
    if (s.SheetSel != 1 && s.SheetSel != 2) return 0;
    return findGrade(ctx.Caches, Trim(ctx.Design.CoreMaterial));
}

// Grades measured at 1.7 T rather than 1.5 T: grain-oriented names.
bool refersTo17T(const std::string& grade) {
    return (!grade.empty() && grade[0] == 'Z') || grade.compare(0, 3, "35Z") == 0 ||
           grade.compare(0, 3, "DQ1") == 0;
}

// ---- Magnetisation curves: values from 0.60 T in steps of 0.05 T up to the top point ----

constexpr float kDW36050[] = {1.2f,  1.3f,  1.4f,  1.48f, 1.6f,  1.74f, 1.9f,  2.08f, 2.3f,
                              2.56f, 2.84f, 3.18f, 3.6f,  4.05f, 4.6f,  5.25f, 6.18f, 7.4f,
                              8.84f, 11.f,  13.9f, 19.f,  25.f,  31.f,  38.f};
constexpr float kEI28Black[] = {0.74f, 0.76f, 0.79f, 0.83f, 0.88f, 0.94f, 1.01f, 1.09f, 1.18f, 1.28f,
                                1.39f, 1.51f, 1.64f, 1.8f,  1.95f, 2.15f, 2.7f,  3.15f, 3.7f,  4.15f,
                                4.8f,  5.8f,  7.2f,  8.2f,  9.6f,  11.f,  12.8f, 13.5f};
constexpr float kEI28White[] = {2.37f, 2.46f, 2.53f, 2.63f, 2.72f, 2.79f, 2.87f, 2.96f, 3.03f, 3.13f,
                                3.2f,  3.31f, 3.44f, 3.57f, 3.76f, 4.07f, 4.4f,  5.f,   5.5f,  6.3f,
                                7.4f,  8.3f,  9.2f,  10.3f, 12.2f, 12.8f, 13.5f, 15.f,  16.f};
constexpr float kEI35Black[] = {0.44f, 0.46f, 0.48f, 0.5f, 0.53f, 0.56f, 0.59f, 0.62f, 0.64f,
                                0.69f, 0.75f, 0.82f, 0.9f, 1.f,   1.2f,  1.4f,  1.7f,  2.f,
                                2.3f,  2.7f,  3.2f,  4.5f, 6.f,   7.7f,  9.4f,  11.1f, 14.5f};
constexpr float kEI35White[] = {1.35f, 1.38f, 1.41f, 1.44f, 1.48f, 1.52f, 1.57f, 1.62f, 1.68f,
                                1.75f, 1.83f, 1.92f, 2.08f, 2.37f, 2.77f, 3.15f, 3.5f,  4.4f,
                                5.f,   5.5f,  6.f,   7.25f, 8.5f,  9.7f,  11.f,  12.3f, 17.5f};
constexpr float kEI38Black[] = {0.4f,  0.42f, 0.45f, 0.48f, 0.51f, 0.54f, 0.57f, 0.6f,  0.64f, 0.69f,
                                0.75f, 0.85f, 1.f,   1.2f,  1.45f, 1.7f,  2.1f,  2.55f, 3.05f, 3.8f,
                                4.5f,  5.2f,  6.6f,  7.9f,  9.2f,  11.2f, 13.3f, 17.1f};
constexpr float kEI38White[] = {1.36f, 1.42f, 1.48f, 1.54f, 1.6f,  1.66f, 1.72f, 1.76f, 1.86f, 1.98f,
                                2.1f,  2.3f,  2.6f,  2.9f,  3.3f,  3.8f,  4.5f,  5.4f,  5.9f,  6.3f,
                                6.9f,  7.9f,  9.5f,  10.4f, 11.8f, 13.4f, 15.8f, 21.5f};
constexpr float kGEB[] = {0.4f, 0.46f, 0.53f, 0.61f, 0.7f, 0.84f, 1.f,  1.14f, 1.3f, 1.44f, 1.6f, 1.9f, 2.3f,
                          2.6f, 3.f,   3.4f,  3.9f,  4.4f, 4.9f,  5.6f, 6.3f,  7.f,  7.8f,  8.8f, 10.f};

template <size_t N>
float curveAt(const float (&tab)[N], float B) {
    // Grid points are decimal values read back as Singles; the index is the nearest step.
    const double idx = std::floor((static_cast<double>(B) - 0.6) * 20.0 + 0.5);
    if (!(idx >= 0)) return tab[0];                            // below 0.60 reads as 0.60
    if (idx >= static_cast<double>(N - 1)) return tab[N - 1];  // above the top point
    return tab[static_cast<size_t>(idx)];
}

// A grid point as the text form "##.##" gives it back: two decimals at most, read as a
// Single. A value that the form shows without digits (0) cannot be read back.
// Where x * 100 lies clearly inside the half-step around a whole number n, the form shows
// the decimal n / 100, and reading it back gives the Single nearest to n / 100. The double
// quotient is correctly rounded and never sits on a Single's half-way point (n / 100 is
// exact or some 2^-32 relative away from one, far beyond a double's error), so narrowing
// it rounds the same. Only a value next to a half-step, or out of range, goes through text.
float gridPoint(double x) {
    float v = 0;
    const double hundredths = x * 100.0;
    const double n = std::nearbyint(hundredths);
    if (std::fabs(hundredths) < 1e9 && std::fabs(hundredths - n) < 0.49) {
        v = static_cast<float>(n / 100.0);
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", x);
        v = std::strtof(buf, nullptr);
    }
    if (v == 0) raiseFault(FaultKind::TypeMismatch, "ExcitVACalc grid point");
    return CSng(v);
}

// Size group of the empirical Ps tables: 0 EI28/EI30, 1 EI35/EI38/EI41/EI42, 2 EI48, 3 other.
int psGroup(const std::string& sizeName) {
    if (sizeName == "EI28" || sizeName == "EI30") return 0;
    if (sizeName == "EI35" || sizeName == "EI38" || sizeName == "EI41" || sizeName == "EI42") return 1;
    if (sizeName == "EI48") return 2;
    return 3;
}

}  // namespace

namespace mdlData {

void InitMaterialTable(AppContext& ctx) {
    struct Grade {
        const char* name;
        double v[5];
    };
    static constexpr Grade kGrades[5] = {
        {"DW36050", {0.95, 7.65, 3.22, 3.6, 1.6}},  {"50WW1000", {0.96, 7.85, 6.7, 10, 1.7}},
        {"B50A1000", {0.97, 7.85, 6.51, 10, 1.75}}, {"H50", {0.96, 7.85, 7, 10, 1.7}},
        {"50H1000", {0.96, 7.85, 7, 10, 1.7}},
    };
    Array1<std::string> names(0, 5);
    Array2<float> data(0, 5, 0, 5);
    data(0, 0) = 5;
    for (int i = 1; i <= 5; ++i) {
        names(i) = kGrades[i - 1].name;
        for (int j = 1; j <= 5; ++j) data(i, j) = CSng(kGrades[i - 1].v[j - 1]);
    }
    ctx.Caches.GradeName = std::move(names);
    ctx.Caches.GradeData = std::move(data);
}

void GetMaterialData(AppContext& ctx) {
    DesignRecord& d = ctx.Design;
    const EngineSettings s = engineSettings(ctx);
    if (const int i = tableGrade(ctx, s); i > 0) {
        const auto& g = ctx.Caches.GradeData;
        d.StackFactor = g(i, 1);
        d.Density = g(i, 2);
        switch (s.PsClass) {
            case 0:
                d.SpecLoss = mdlMaterial::GetPsEmpiric(ctx);
                break;
            case 1:
                d.SpecLoss = g(i, 3);
                break;
            case 2:
                d.SpecLoss = g(i, 4);
                break;
            default:
                break;
        }
    }
    d.CalcTable(1, 10) = d.SpecLoss;
    // With built-in material data the engine divides by both; a grade that gives neither
    // has no material data. (The user's steel gives them, by TakeUserSteel afterwards.)
    if (s.MatDataSel != 1 && (d.StackFactor == 0 || d.Density == 0))
        ctx.LastMessageCode = msg::MaterialMissing;
}

float IronLossCalc(AppContext& ctx, float B, float Ps) {
    const DesignRecord& d = ctx.Design;
    const EngineSettings s = engineSettings(ctx);
    // The loss at B of a steel whose figure Ps is stated at b0: (B / b0)^2 Ps, the ratio
    // squared in single precision.
    auto atB = [B](double b0, double ps) {
        float x = CSng(Div(B, b0));
        x = CSng(static_cast<double>(x) * x);
        return static_cast<double>(x) * ps;
    };
    if (s.MatDataSel == 0) return CSng(atB(refersTo17T(d.CoreMaterial) ? 1.7 : 1.5, Ps));
    if (s.MatDataSel == 1) {
        // The user's figure is stated at its reference point; the loss is given at 50 Hz, as a
        // grade's is, and the caller scales it to the working frequency once.
        const UserPsPoint* p = userPsPoint(s.UserPsRef);
        if (p == nullptr) return 0;
        return CSng(atB(p->tesla, s.UserPs) * IronLossFrequencyFactor(50, p->hertz));
    }
    return 0;
}

float GradeFluxLimit(const AppContext& ctx) {
    const int i = findGrade(ctx.Caches, ctx.Design.CoreMaterial);
    return i == 0 ? 0.0f : ctx.Caches.GradeData(i, 5);
}

float LimitB(AppContext& ctx, float B) {
    const double bmax = GradeFluxLimit(ctx);
    // The overload setting is repaired whatever the grade.
    repairOverloadRange(ctx);
    const float over = engineSettings(ctx).OverVolt;
    if (bmax == 0) return B;  // no limit known for this grade: the flux density stands
    float cap = CSng(bmax * 100.0 / over);
    cap = CSng(Int(static_cast<double>(cap) * 1000.0) * 0.001);
    return B <= cap ? B : cap;
}

bool TakeUserSteel(AppContext& ctx, bool overGrade) {
    const EngineSettings s = engineSettings(ctx);
    DesignRecord& d = ctx.Design;
    // The grade's own density and stacking factor serve an automatic design; a grade the table
    // lacks has none, and the user's serve it.
    const bool whole = overGrade || tableGrade(ctx, s) == 0;
    if (auto fault =
            engdata::userSteelFault(s.UserPs, s.UserPsRef, s.UserDensity, s.UserStackFactor, whole)) {
        engdata::setPending(ctx, msg::UserSteelOutOfRange, *fault);
        return false;
    }
    d.SpecLoss = s.UserPs;
    d.CalcTable(1, 10) = s.UserPs;
    if (whole) {
        d.Density = s.UserDensity;
        d.StackFactor = s.UserStackFactor;
    }
    return true;
}

bool TakeUserMaterial(AppContext& ctx, EngDataHost& host) {
    host.openUserMaterialDialog(ctx);
    takeDialogMaterial(ctx);
    if (ctx.LastMessageCode != 0) return false;
    return TakeUserSteel(ctx, true);
}

}  // namespace mdlData

namespace mdlMaterial {

float VATabDW36050(float B) {
    return curveAt(kDW36050, B);
}
float VATabEI28Black(float B) {
    return curveAt(kEI28Black, B);
}
float VATabEI28White(float B) {
    return curveAt(kEI28White, B);
}
float VATabEI35Black(float B) {
    return curveAt(kEI35Black, B);
}
float VATabEI35White(float B) {
    return curveAt(kEI35White, B);
}
float VATabEI38Black(float B) {
    return curveAt(kEI38Black, B);
}
float VATabEI38White(float B) {
    return curveAt(kEI38White, B);
}
float VATabGEB(float B) {
    return curveAt(kGEB, B);
}

float ExcitVACalc(AppContext& ctx, float B) {
    const DesignRecord& d = ctx.Design;
    const EngineSettings s = engineSettings(ctx);
    float result = 0;
    try {
        // Below the curves' first grid point (the grid point would be 0, which has no digits).
        if (B >= 0 && B < kLeastCurveFluxDensity)
            raiseFault(FaultKind::TypeMismatch, "ExcitVACalc grid point");
        const float b0 = gridPoint(Int(CSng(static_cast<double>(B) * 20.0)) * 0.05);
        const float b1 = gridPoint(static_cast<double>(b0) + 0.05);
        const float frac = CSng((static_cast<double>(B) - b0) * 20.0);
        float y0 = b0, y1 = b1;

        if (d.CoreFamily == 3) {
            const std::string& sizeName = d.CoreSpec;
            if (sizeName == "GE10" || sizeName == "GE12" || sizeName == "GE14" || sizeName == "GE16") {
                y0 = VATabGEB(b0);
                y1 = VATabGEB(b1);
            }
            return CSng(y0 + (static_cast<double>(y1) - y0) * frac);
        }

        const std::string& grade = d.CoreMaterial;
        const bool black = s.SheetSel == 1;
        if (grade == "DW36050") {
            y0 = VATabDW36050(b0);
            y1 = VATabDW36050(b1);
        } else if (grade == "50WW1000" || grade == "B50A1000" || grade == "H50" || grade == "50H1000" ||
                   grade == "50WW1300" || grade == "B50A1300" || grade == "H60" || grade == "50H1300") {
            const std::string& sizeName = d.CoreSpec;
            auto ei28 = black ? VATabEI28Black : VATabEI28White;
            auto ei35 = black ? VATabEI35Black : VATabEI35White;
            auto ei38 = black ? VATabEI38Black : VATabEI38White;
            if (sizeName == "EI28") {
                y0 = ei28(b0);
                y1 = ei28(b1);
            } else if (sizeName == "EI30") {
                y0 = CSng(5.0 / 7.0 * ei35(b0) + 2.0 / 7.0 * ei28(b0));
                y1 = CSng(5.0 / 7.0 * ei35(b1) + 2.0 / 7.0 * ei28(b1));
            } else if (sizeName == "EI35") {
                y0 = ei35(b0);
                y1 = ei35(b1);
            } else if (sizeName == "EI38") {
                y0 = CSng((static_cast<double>(ei35(b0)) + ei38(b0)) * 0.5);
                y1 = CSng((static_cast<double>(ei35(b1)) + ei38(b1)) * 0.5);
            }
        } else {
            ctx.LastMessageCode = msg::MaterialMissing;
        }
        // The field belongs to the steel at B, whatever the primary voltage: the magnetising
        // current (path x field / turns) then falls as the turns grow with the voltage, and
        // the magnetising volt-amperes of a core at a flux density are those of its steel.
        result = CSng(y0 + (static_cast<double>(y1) - y0) * frac);
    } catch (const RuntimeFault&) {
        ctx.LastMessageCode = msg::FluxDensityOutOfRange;
    }
    return result;
}

float PsTab1000White(const AppContext& ctx) {
    static constexpr float v[4] = {8.4f, 8.0f, 6.7f, 6.5f};
    return v[psGroup(ctx.Design.CoreSpec)];
}
float PsTab1000Black(const AppContext& ctx) {
    static constexpr float v[4] = {7.0f, 6.75f, 5.2f, 5.1f};
    return v[psGroup(ctx.Design.CoreSpec)];
}
float PsTabDW36050White(const AppContext& ctx) {
    static constexpr float v[4] = {4.15f, 3.9f, 3.3f, 3.2f};
    return v[psGroup(ctx.Design.CoreSpec)];
}
float PsTabDW36050Black(const AppContext& ctx) {
    static constexpr float v[4] = {3.45f, 3.3f, 2.75f, 2.7f};
    return v[psGroup(ctx.Design.CoreSpec)];
}

float GetPsEmpiric(const AppContext& ctx) {
    const std::string& grade = ctx.Design.CoreMaterial;
    const bool black = engineSettings(ctx).SheetSel == 1;
    double factor;
    bool dw = false;
    if (grade == "H50" || grade == "50H1000") {
        factor = 1.0;
    } else if (grade == "B50A1000") {
        factor = 0.93;
    } else if (grade == "50WW1000") {
        factor = 0.9571;
    } else if (grade == "DW36050") {
        factor = 1.0;
        dw = true;
    } else {
        return 0;
    }
    const float tab = dw ? (black ? PsTabDW36050Black(ctx) : PsTabDW36050White(ctx))
                         : (black ? PsTab1000Black(ctx) : PsTab1000White(ctx));
    return CSng(factor * tab);
}

}  // namespace mdlMaterial
}  // namespace kolvar
