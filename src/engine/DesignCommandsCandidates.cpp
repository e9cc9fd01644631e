// Candidate cores of an automatic design: the marked bobbins of the current core library,
// each rated by the core reference catalogue and corrected for the conditions of the design.
//
// mCandData columns (single precision): 1 stack (mm), 2 reference power (W), 3 reference
// regulation (%), 4 reference flux density (T), 7 primary-section width, 8 secondary-section
// width, 9 allowed build, 10 bobbin perimeter (mm), 11 corrected capacity (W), 12 corrected
// regulation (%). Row 0 and columns 0, 5, 6, 13 stay 0.
#include <string>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/CoreData.h"
#include "engdata/EngineSettings.h"
#include "engdata/Material.h"
#include "engine/DesignCommands.h"
#include "shell/MessageIds.h"

namespace kolvar {

namespace {

constexpr const char* kBuiltinSizes[] = {"EI28", "EI30", "EI35", "EI38", "GE10", "GE12"};

// The core data a candidate size is designed with: the core-table record of the size (all
// six dimensions above 0, and its heat coefficient unless the size is built in), or a
// built-in size that the table does not hold. Names are compared exactly, as the design does.
bool hasCoreData(const AppContext& ctx, const std::string& size) {
    bool builtin = false;
    for (const char* b : kBuiltinSizes)
        if (size == b) builtin = true;
    const EngCaches& c = ctx.Caches;
    const int n = static_cast<int>(c.IronData(0, 1));
    for (int k = 1; k <= n; ++k) {
        if (c.IronSpecID(k) != size) continue;
        for (int col = 1; col <= 6; ++col)
            if (!(c.IronData(k, col) > 0)) return false;
        return builtin || c.IronData(k, 7) > 0;
    }
    return builtin;
}

// Regulation band divisors of a 60 Hz supply.
double band60Hz(double reg) {
    if (reg >= 28) return 1.05;
    if (reg >= 25) return 1.08;
    if (reg >= 22) return 1.1;
    if (reg >= 19) return 1.12;
    if (reg >= 15) return 1.15;
    if (reg >= 10) return 1.18;
    return 1.2;
}

}  // namespace

int DesignCommands::BuildCandidates() {
    DesignRecord& r = ctx.Design;
    const EngCaches& c = ctx.Caches;
    EngineState& es = st;

    // 1. Sizing.
    const int n = CLng(c.BobbinData(0, 0));
    es.mCandSpec.redim(0, n);
    es.mCandData.redim(0, n, 0, 13);
    es.mCandGeom.redim(0, n, 0, 5);
    mCandCount = 0;

    // 2. Collection: marked bobbins with a complete winding geometry.
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        if (!c.BobbinSelected(i)) continue;
        const float wy = c.BobbinData(i, 3), wf = c.BobbinData(i, 4), pack = c.BobbinData(i, 5),
                    ld = c.BobbinData(i, 6);
        if (wy == 0 || wf == 0 || pack == 0 || ld == 0) continue;
        ++k;
        es.mCandSpec(k) = c.BobbinSpecID(i);
        es.mCandData(k, 1) = c.BobbinData(i, 1);
        es.mCandGeom(k, 1) = c.BobbinData(i, 1);
        es.mCandGeom(k, 2) = wy;
        es.mCandGeom(k, 3) = wf;
        es.mCandGeom(k, 4) = pack;
        es.mCandGeom(k, 5) = ld;
    }
    const int collected = k;
    es.mCandGeom(0, 0) = static_cast<float>(collected);

    // 3. Matching. Both lists run in ascending size (CompareSize) and, within a size, in
    // ascending stack; a candidate is rated by the first reference record of its size whose
    // stack is at least its own. A candidate without such a record, or whose size has no core
    // data, is left out: it is never designed with another core's values.
    const int struc = r.BobbinStruc;
    int m = 0;
    if (struc >= 1 && struc <= 3) {
        const int refCount = c.CoreRefID(0);
        int j = 1;
        for (int cand = 1; cand <= collected; ++cand) {
            const std::string size = es.mCandSpec(cand);
            const float stack = es.mCandGeom(cand, 1);
            if (size.empty()) continue;  // a bobbin without a size name rates nothing
            int cmp = 1;
            while (j <= refCount) {
                const std::string& ref = c.CoreRefSpec(j);
                if ((struc == 2 || struc == 3) && (ref.empty() || size.empty()))
                    cmp = -1;
                else
                    cmp = mdlData::CompareSize(ref, size);
                if (cmp < 0 || (cmp == 0 && c.CoreRefData(j, 1) < stack)) {
                    ++j;
                    continue;
                }
                break;
            }
            if (j > refCount) break;  // the catalogue has run out: no later candidate is rated
            if (cmp != 0) continue;   // no reference record of this size and stack
            if (!hasCoreData(ctx, size)) continue;

            const float wy = es.mCandGeom(cand, 2), wf = es.mCandGeom(cand, 3);
            const float pack = es.mCandGeom(cand, 4), ld = es.mCandGeom(cand, 5);
            if (struc == 1 && (wy == 0 || pack == 0)) {
                ctx.LastMessageCode = msg::BobbinOneSectionIncomplete;
                return 0;
            }
            if (struc != 1 && (wy == 0 || wf == 0)) {
                ctx.LastMessageCode =
                    struc == 2 ? msg::BobbinTwoSectionIncomplete : msg::BobbinDrawerIncomplete;
                return 0;
            }

            ++m;
            if (m != cand) {
                es.mCandSpec(m) = size;
                es.mCandData(m, 1) = stack;
            }
            const float refPower = c.CoreRefData(j, 5);
            const float refWy = c.CoreRefData(j, 9), refWf = c.CoreRefData(j, 10);
            const float refPack = c.CoreRefData(j, 11), refLd = c.CoreRefData(j, 12);
            es.mCandData(m, 2) = refPower;
            es.mCandData(m, 3) = c.CoreRefData(j, 6);
            es.mCandData(m, 4) = c.CoreRefData(j, 2);
            double wr, wc;
            if (struc == 1) {
                wr = static_cast<double>(refPack) * refWy;
                wc = static_cast<double>(pack) * wy;
            } else {
                wr = (static_cast<double>(refWf) + refWy) * refPack;
                wc = (static_cast<double>(wf) + wy) * pack;
            }
            es.mCandData(m, 11) = wr > 0 ? CSng(wc * refPower / wr) : refPower;
            // The bobbin's own window replaces the reference window.
            es.mCandData(m, 10) = ld > 0 ? ld : refLd;
            es.mCandData(m, 7) = wy;
            es.mCandData(m, 8) = wf;
            es.mCandData(m, 9) = pack;
            es.mCandData(m, 12) = es.mCandData(m, 3);
        }
        // Rows left behind by left-out candidates carry nothing.
        for (int row = m + 1; row <= n; ++row) {
            es.mCandSpec(row).clear();
            for (int col = 0; col <= 13; ++col) es.mCandData(row, col) = 0;
        }
    }
    mCandCount = m;
    Array2<float>& cd = es.mCandData;

    // 4. Insulation class and ambient: capacity and regulation grow (or shrink) with the
    // square root of the allowed rise against 60 K; the regulation stops at 30 %.
    const double t = static_cast<double>(ClassCapacityBase(r.IsoClass)) - r.Ambient - 5;
    if (t != 60) {
        const double kT = Sqrt(t / 60);
        for (int i = 1; i <= m; ++i) {
            const double reg = cd(i, 12);
            const double factor = kT * reg > 30 ? Div(30, reg) : kT;
            cd(i, 11) = CSng(cd(i, 11) * factor);
            cd(i, 12) = CSng(reg * factor);
        }
    }

    // 5. Core material: stacking factor against the 0.95 of the reference designs.
    const std::string grade = Trim(r.CoreMaterial);
    const int grades = static_cast<int>(RoundTo(c.GradeData(0, 0), 0));
    for (int i = 1; i <= grades; ++i) {
        if (c.GradeName(i) == grade) {
            r.StackFactor = c.GradeData(i, 1);
            r.Density = c.GradeData(i, 2);
            break;
        }
    }
    mdlData::GetMaterialData(ctx);
    if (ctx.LastMessageCode > 0) return 0;
    // The user's steel: the figures this design reads, judged, into the record.
    if (engineSettings(ctx).MatDataSel == 1 && !mdlData::TakeUserSteel(ctx, false)) return 0;
    const float fs = CSng(r.StackFactor / 0.95);
    if (fs != 1) {
        for (int i = 1; i <= m; ++i) {
            cd(i, 11) = CSng(static_cast<double>(cd(i, 11)) * fs);
            const double x = (1 + (fs - 1.0) * 0.5) * cd(i, 12);
            cd(i, 12) = x >= 30 ? 30.0f : CSng(x);
        }
    }

    // 6. Regulation given by the user or the design file: capacity scaled from the
    // candidate's own regulation to the target.
    if (const int32_t regulSel = engineSettings(ctx).RegulSel; regulSel == 1 || regulSel == 2) {
        if (r.RegulTarget == 0) {
            ctx.LastMessageCode = msg::RegulationMissing;
            return 0;
        }
        const double dU = r.RegulTarget;
        for (int i = 1; i <= m; ++i) {
            const double dUi = cd(i, 12);
            if (!(dUi > 0)) continue;  // no regulation to scale from: the capacity stands
            cd(i, 11) = CSng(Div((1 - dU / 200) * dU * cd(i, 11), (1 - dUi / 200) * dUi));
        }
    }

    // 7. 60 Hz supply.
    if (r.WorkFreq == 60) {
        for (int i = 1; i <= m; ++i) {
            const double reg = cd(i, 12);
            if (reg < 30) cd(i, 12) = CSng(reg / band60Hz(reg));
            cd(i, 11) = CSng(cd(i, 11) * 1.2);
        }
    }

    // 8. Overload: the flux density capped by the grade's limit at the overload voltage.
    takeDesignOverload(ctx);
    const EngineSettings s = engineSettings(ctx);
    if (s.OverloadSel == 1) {
        r.FluxDensity = mdlData::LimitB(ctx, r.FluxDensity);
        host.setBoxText(ctx, EngineBox::FluxDensity, Str(r.FluxDensity));
    }

    // 9. Flux density given by the user or the design file.
    if (s.FluxSel == 1 || s.FluxSel == 2) {
        if (r.FluxDensity == 0) {
            ctx.LastMessageCode = msg::FluxDensityMissing;
            return 0;
        }
        const double B = r.FluxDensity;
        for (int i = 1; i <= m; ++i) {
            const double bi = cd(i, 4);
            if (!(bi > 0)) {
                ctx.LastMessageCode = msg::DataDamaged;
                return 0;
            }
            cd(i, 11) = CSng(cd(i, 11) * (B / bi) * (B / bi));
        }
    }

    // 10. The collected geometry is no longer needed.
    es.mCandGeom.redim(0, -1, 0, -1);
    return m;
}

int DesignCommands::StartCandidate() const {
    const Array2<float>& cd = st.mCandData;
    for (int k = 1; k <= mCandCount; ++k)
        if (cd(k, 11) >= ctx.Design.OutPower) return k;
    return 0;
}

int DesignCommands::NextCandidate(int s) const {
    const Array2<float>& cd = st.mCandData;
    int k = s + 1;
    while (k <= mCandCount && cd(k, 11) < ctx.Design.OutPower) ++k;
    return k;
}

}  // namespace kolvar
