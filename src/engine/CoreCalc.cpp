// Core calculation and primary currents: the magnetic quantities of one design step.
#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/EngineSettings.h"
#include "engdata/Material.h"
#include "engine/DesignEngine.h"
#include "shell/MessageIds.h"

namespace kolvar {

using namespace DesignCol;

namespace {

// Iron loss rounded by its size: below 1 W to 0.001 W, below 10 W to 0.01 W, else 0.1 W.
double roundIronLoss(double w) {
    if (w < 1) return RoundTo(w, 3);
    if (w < 10) return RoundTo(w, 2);
    return RoundTo(w, 1);
}

}  // namespace

void DesignEngine::CoreCalc() {
    DesignRecord& r = ctx.Design;
    const double a = r.DimA, b = r.DimB, c = r.DimC, d = r.DimD, e = r.DimE, f = r.DimF;
    const double t = r.StackThick;

    // Mean magnetic path (cm). Both branches agree when the outer leg is half the centre leg.
    const double x = d / 2;
    double s;
    if (x != f) {
        const double y = Div((c + e - d) * x, f);
        s = c + y;
    } else {
        const double y = (e - d) / 2;
        s = 2 * (c + y);
    }
    r.PathLength = CSng((s + 3.14159 * x) * 0.1);

    // Cooling areas (cm2); the ideal model counts the coil's end faces twice and the core's
    // stack faces differently.
    const double w = (e - d) / 2;
    if (settings().HeatModel != 0) {
        r.CoilCoolArea = CSng(0.02 * (2 * d * w + 3.14159 * w * w) + 0.02 * c * (3.14159 * w + d));
        r.CoreCoolArea = CSng(0.02 * (a + b + f) * t + 0.04 * (a + c) * f);
    } else {
        r.CoilCoolArea = CSng(0.01 * (2 * d * w + 3.14159 * w * w) + 0.02 * c * (3.14159 * w + d));
        r.CoreCoolArea = CSng(0.01 * (2 * b + a + 2 * f) * t + 0.04 * (a + c) * f);
    }
    st.mWinArea = CSng(Int(2 * c * t + 0.5) * 0.01);
    r.CoilCoolArea = CSng(RoundTo(r.CoilCoolArea, 2));
    r.CoreCoolArea = CSng(RoundTo(r.CoreCoolArea, 2));

    // Core weight (kg): the lamination less both windows, less one mounting hole.
    r.CoreWeight = CSng((a * (b + f) - c * (e - d)) * (r.Density * 1e-6) * t);
    const double hole = MountingHoleDia(r.CoreSpec);
    r.CoreWeight = CSng(r.CoreWeight - hole * hole * 7.853981633974475e-7 * t * r.Density);

    // Transformer volume (cm3).
    r.SecondaryTable(0, SecVolume) = CSng(t * (b + f) * a * 0.001 + e * 0.001 * c * (e - d));

    if (r.CoreWeight < 0.1) {
        r.CoreWeight = CSng(RoundTo(r.CoreWeight, 4));
    } else if (r.CoreWeight < 1) {
        r.CoreWeight = CSng(RoundTo(r.CoreWeight, 3));
    } else {
        r.CoreWeight = CSng(RoundTo(r.CoreWeight, 2));
    }

    // Turns per volt: primary from the EMF equation, secondary corrected by the regulation
    // model of the design task.
    const double B = r.FluxDensity;
    const double fw = r.WorkFreq;
    const double kv1 = Div(1e6, fw * 4.44 * B * r.StackFactor * d * t);
    double kv2 = r.SecTurnsPerVolt;
    const bool setKv2 = ctx.DesignTask >= 1 && ctx.DesignTask <= 4;
    if (ctx.DesignTask == 1 || ctx.DesignTask == 3) {
        kv2 = Div(kv1, 1 - r.RegulKv * 0.01);
    } else if (ctx.DesignTask == 2 || ctx.DesignTask == 4) {
        kv2 = kv1 * (1 + r.RegulTarget * 0.01);
    }
    const int decimals = (kv1 >= 10 || kv2 >= 10) ? 4 : 3;
    r.PriTurnsPerVolt = CSng(RoundTo(kv1, decimals));
    if (setKv2) r.SecTurnsPerVolt = CSng(RoundTo(kv2, decimals));

    TurnsCalc();

    // Magnetising field strengths at no load and at the load flux density.
    r.NoLoadField = CSng(mdlMaterial::ExcitVACalc(ctx, r.FluxDensity) * fw / 50);
    if (ctx.LastMessageCode > 0) return;
    const double bLoad = (1 - r.RegulTarget / 200.0) * B;
    r.LoadField = CSng(mdlMaterial::ExcitVACalc(ctx, CSng(bLoad)) * fw / 50);
    if (ctx.LastMessageCode > 0) return;

    // Iron losses; the loss law is for 50 Hz.
    const double k = mdlData::IronLossFrequencyFactor(fw, 50);
    const float ps = r.CalcTable(1, 10);
    r.SpecLoss = mdlData::IronLossCalc(ctx, r.FluxDensity, ps);
    r.NoLoadIronLoss = CSng(r.SpecLoss * k * r.CoreWeight);
    r.SpecLoss = mdlData::IronLossCalc(ctx, CSng(bLoad), ps);
    r.IronLoss = CSng(r.SpecLoss * k * r.CoreWeight);

    r.NoLoadField = CSng(RoundTo(r.NoLoadField, 3));
    r.LoadField = CSng(RoundTo(r.LoadField, 3));
    r.NoLoadIronLoss = CSng(roundIronLoss(r.NoLoadIronLoss));
    r.IronLoss = CSng(roundIronLoss(r.IronLoss));
}

void DesignEngine::PriCurrentCalc() {
    DesignRecord& r = ctx.Design;
    Array2<float>& pt = r.PrimaryTable;
    const double P = r.PathLength;
    const double H0 = r.NoLoadField;
    const double H = r.LoadField;
    const double P0 = r.NoLoadIronLoss;
    const double Pfe = r.IronLoss;

    // The magnetising and the active component are Single values before they are squared.
    auto magnitude = [](double reactive, double active) {
        const double q = CSng(reactive);
        const double p = CSng(active);
        return Sqrt(q * q + p * p);
    };

    if (settings().PriCombSel != 0) {
        if (pt(0, PriTurns) < 1 || pt(1, PriTurns) < 1) {
            ctx.LastMessageCode = msg::PriCombNeedsTwo;
            return;
        }
        const double n = static_cast<double>(pt(0, PriTurns)) + pt(1, PriTurns);
        const double v = static_cast<double>(pt(0, PriVolt)) + pt(1, PriVolt);
        const float i0 = CSng(magnitude(Div(P * H0, n), Div(P0, v)));
        pt(0, PriNoLoadCur) = i0;
        pt(1, PriNoLoadCur) = i0;
        const double ife = Div(Pfe, v);
        pt(0, PriLossCur) = CSng(ife);
        pt(1, PriLossCur) = CSng(ife);
        const float i1 = CSng(magnitude(Div(P * H, n), pt(0, PriLoadCur) + ife));
        pt(0, PriFullCur) = i1;
        pt(1, PriFullCur) = i1;
        return;
    }

    // Each independent primary carries the whole magnetising and loss current as if it
    // alone fed the core.
    for (int i = 0; i <= 3; ++i) {
        if (pt(i, PriTurns) < 1) break;
        const double n = pt(i, PriTurns);
        const double v = pt(i, PriVolt);
        pt(i, PriNoLoadCur) = CSng(magnitude(Div(P * H0, n), Div(P0, v)));
        pt(i, PriLossCur) = CSng(Div(Pfe, v));
        pt(i, PriFullCur) =
            CSng(magnitude(Div(P * H, n), static_cast<double>(pt(i, PriLossCur)) + pt(i, PriLoadCur)));
    }
}

}  // namespace kolvar
