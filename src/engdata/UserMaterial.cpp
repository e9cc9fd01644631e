/*
 * Implements the user-material dialog's rules over the figures kept in the settings. Each figure
 * is judged against its bound as a float, the same check a design applies when it reads the
 * figures. openUserMaterial fills the form from the settings and keeps the old figures.
 * acceptUserMaterial parses the three boxes in table order and stops at the first bad one.
 * cancelUserMaterial puts back the figures the form kept, so it needs the form that opening
 * returned.
 */
#include "engdata/UserMaterial.h"

#include <iterator>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/AppContext.h"
#include "engdata/LibraryChecks.h"
#include "engdata/SettingsSave.h"
#include "engdata/TableRules.h"
#include "shell/MessageIds.h"

namespace kolvar::engdata {

namespace {

// The shortest text of a Single, with one zero before the point below 1 (0.96, not .96).
std::string shown(float v) {
    const std::string t = Str(v);
    // Only a leading point gets the zero, e.g. ".96" becomes "0.96"; an empty text is returned as
    // it is.
    return t.size() > 0 && t[0] == '.' ? "0" + t : t;
}

}  // namespace

std::string userPsLabel(float userPsRef) {
    const UserPsPoint* point = userPsPoint(userPsRef);
    return std::string("单位铁损(") + (point ? point->text : kUserPsPoints[0].text) + ")Ps(W/Kg)";
}

std::optional<std::string> steelFigureFault(const UserMaterialBound& bound, double v) {
    // Judged as the settings keep it, a Single, against the bounds as Singles: the figure the
    // dialog takes (7.9 g/cm3 typed) is one every design takes.
    return outsideBound(bound.name, static_cast<float>(v), static_cast<float>(bound.least),
                        static_cast<float>(bound.most), bound.unit);
}

std::optional<std::string> userSteelFault(float ps, float psRef, float density, float stackFactor,
                                          bool whole) {
    if (auto fault = steelFigureFault(kUserPsBound, ps)) return fault;
    // The reference point is checked after Ps, so a bad Ps is reported first.
    if (!userPsPoint(psRef)) return "单位铁损 Ps 的参考点 " + shown(psRef) + " 不是 0～3 之一";
    // Without `whole` only Ps and its reference point are judged.
    if (!whole) return std::nullopt;
    if (auto fault = steelFigureFault(kUserDensityBound, density)) return fault;
    return steelFigureFault(kUserStackFactorBound, stackFactor);
}

std::string userMaterialExplanation() {
    static constexpr const char* kLines[] = {
        "说明：",
        "",
        "    设计变压器时，负载磁通密度的取值方法是：取调整率的一半，扣除其影响。这是一种近似  ",
        "的方法。受工作量所限，手工设计时，一般一次性确定负载磁通密度，即使重复也只是若干次。",
        "要贴近真实工作状态下的负载磁通密度，同时减少工作量，必须靠设计师的经验。在材料价格飞",
        "涨的今天，要做出低成本设计方案，设计中会经常选择不同的铁心材料或修改不同设计方案中的",
        "线径，铁损、线径的变化，会影响负载磁通密度，您得从头再来。",
        "",
        "",
        "    本软件负载磁通密度是动态修正的，少则数次，多则上千次，负载磁场强度也相应变化，让",
        "用户一一输入对应的磁场强度不切实际，只能使用软件自带的通用数据。如果您希望根据您的材",
        "料量身订做，请将您的要求告诉我们，我们将根据您的数据为您特别制作，您不需为此付费。",
    };
    std::string text;
    for (size_t i = 0; i < std::size(kLines); ++i) {
        // A break goes before every line but the first, so the text has no trailing break.
        if (i) text += "\r\n";
        text += kLines[i];
    }
    return text;
}

UserMaterialForm openUserMaterial(const AppContext& ctx) {
    const SettingsRecord& s = ctx.Settings;
    UserMaterialForm f;
    // Lock 0 gives touched and enabled, 1 touched and disabled, any other value untouched but
    // enabled.
    f.inputsTouched = ctx.BHPsInputLock == 0 || ctx.BHPsInputLock == 1;
    f.inputsEnabled = ctx.BHPsInputLock != 1;
    f.keptPs = s.UserPs;
    f.keptDensity = s.UserDensity;
    f.keptStackFactor = s.UserStackFactor;
    // Boxes are filled only when the kept figures were entered for the current flux density;
    // otherwise all three stay empty.
    if (s.UserFlux == ctx.Design.FluxDensity) {
        if (s.UserPs > 0) f.ps = shown(s.UserPs);
        if (s.UserDensity > 0) f.density = shown(s.UserDensity);
        if (s.UserStackFactor > 0.3f) f.stackFactor = shown(s.UserStackFactor);
    }
    f.psLabel = userPsLabel(s.UserPsRef);
    return f;
}

void acceptUserMaterial(AppContext& ctx, MessageBoxSeam& box, const std::string& ps,
                        const std::string& density, const std::string& stackFactor) {
    SettingsRecord& s = ctx.Settings;
    // UserFlux is set before any figure is checked, so even a refused entry ties the settings to
    // the current flux density.
    s.UserFlux = ctx.Design.FluxDensity;
    const std::string* texts[] = {&ps, &density, &stackFactor};
    static_assert(std::size(texts) == std::size(kUserSteelFigures));
    for (size_t i = 0; i < std::size(kUserSteelFigures); ++i) {
        const UserSteelFigure& f = kUserSteelFigures[i];
        double v = 0;
        try {
            v = Val(*texts[i]);
        } catch (const RuntimeFault&) {
            v = 0;  // beyond a Double: not a usable figure
        }
        // A figure too large for a Single counts as not entered; one no steel has is refused
        // with the bound it is past, and kept no more than a missing one.
        const bool entered = v > 0 && v <= 3.4e38;
        const std::optional<std::string> past = entered ? steelFigureFault(*f.bound, v) : std::nullopt;
        if (!entered || past) {
            // Figures stored earlier in this loop stay, later ones are left untouched, and the
            // settings are not saved.
            s.*f.member = 0;
            if (past)
                setPending(ctx, f.code, *past);
            else
                ctx.LastMessageCode = f.code;
            return;
        }
        s.*f.member = CSng(v);
    }
    // The code is cleared and the settings written only when all three figures pass.
    ctx.LastMessageCode = 0;
    saveSettings(ctx, box);
}

void cancelUserMaterial(AppContext& ctx, const UserMaterialForm& form) {
    // Only the three figures come back; the UserFlux set by an earlier OK stays.
    ctx.Settings.UserPs = form.keptPs;
    ctx.Settings.UserDensity = form.keptDensity;
    ctx.Settings.UserStackFactor = form.keptStackFactor;
    ctx.LastMessageCode = msg::UserMaterialCancelled;
}

}  // namespace kolvar::engdata
