// Electrical simulation of a built coil: the transformer at no load and at full load.
//
// The reference primary of the simulation is always row 0 (rows 0 and 1 when the primaries
// are combined). Every value is stored in single precision and read back from the record by
// the steps after it, so each step sees exactly what the record holds.
#include "base/Fault.h"
#include "base/Numbers.h"
#include "engdata/EngineSettings.h"
#include "engdata/Material.h"
#include "engine/DesignCommands.h"
#include "shell/MessageIds.h"

namespace kolvar {

using namespace DesignCol;

namespace {

// Current density (A/mm2, 0.01 steps) of a current in a round wire of bare diameter d (mm).
float currentDensity(double current, double d) {
    return CSng(RoundTo(Div(current, 0.785398 * d * d), 2));
}

// The winding's resistive drop takes the supply: the EMF left under load is half the supply
// voltage or less. The drop grows with the load the winding passes on, and the power a winding
// of resistance R passes on from a supply V is at most V^2 / 4R, where its drop is V / 2: past
// that, the turns that would make up the drop raise the drop further, and no load settles.
bool dropTakesSupply(double volts, double emf) {
    return !(emf > volts / 2);
}

}  // namespace

void DesignCommands::tapChainsSecondary() {
    DesignRecord& r = ctx.Design;
    Array2<float>& sc = r.SecondaryTable;
    // A tapped winding: rows with the same end lead; the load current of a tap flows through
    // its own section and every later section of the chain.
    for (int i = 0; i <= 10; ++i) {
        if (sc(i, SecTurns) < 1) break;
        sc(i, SecWindRes) = sc(i, SecRes);
        for (int j = i + 1; j <= 11; ++j) {
            if (sc(j, SecTurns) < 1 || r.SecLeadNo(j, 1) != r.SecLeadNo(i, 1)) break;
            sc(i, SecWindRes) = CSng(static_cast<double>(sc(i, SecWindRes)) + sc(j, SecRes));
        }
    }
    sc(11, SecWindRes) = sc(11, SecRes);
}

void DesignCommands::tapChainsPrimary() {
    DesignRecord& r = ctx.Design;
    Array2<float>& pt = r.PrimaryTable;
    if (eng.settings().PriCombSel != 0) {
        pt(0, PriWindRes) = pt(0, PriRes);
        pt(1, PriWindRes) = pt(1, PriRes);
        return;
    }
    for (int i = 0; i <= 2; ++i) {
        if (pt(i, PriTurns) < 1) break;
        pt(i, PriWindRes) = pt(i, PriRes);
        for (int j = i + 1; j <= 3; ++j) {
            if (pt(j, PriTurns) < 1 || r.PriLeadNo(j, 1) != r.PriLeadNo(i, 1)) break;
            pt(i, PriWindRes) = CSng(static_cast<double>(pt(i, PriWindRes)) + pt(j, PriRes));
        }
    }
    pt(3, PriWindRes) = pt(3, PriRes);
}

float DesignCommands::EmulCalc() {
    DesignRecord& r = ctx.Design;
    Array2<float>& pt = r.PrimaryTable;
    Array2<float>& sc = r.SecondaryTable;
    const bool combined = eng.settings().PriCombSel != 0;

    tapChainsPrimary();
    tapChainsSecondary();

    const double V = pt(0, PriVolt);
    const double N = pt(0, PriTurns);
    const double R = pt(0, PriRes);
    const double Rw = pt(0, PriWindRes);
    const double Kh = r.HotFactor;
    const double fw = r.WorkFreq;
    const double K = 4.44 * fw * r.StackFactor * r.DimD * r.StackThick;
    const double freqLoss = mdlData::IronLossFrequencyFactor(fw, 50);
    const float Ps = r.CalcTable(1, 10);
    const double P = r.PathLength;

    // The magnetising and the active term are Single values before they are squared.
    auto magnitude = [](double reactive, double active) {
        const double q = CSng(reactive);
        const double p = CSng(active);
        return Sqrt(q * q + p * p);
    };

    // No-load flux density from the primary voltage less the drop of the loss current.
    double P0 = r.NoLoadIronLoss;
    float b0;
    if (combined) {
        b0 = CSng(Div((V - Div(R * Div(0.5 * P0, V), Kh)) * 1e6, N * K));
    } else {
        b0 = CSng(Div((V - Div(Div(P0, V) * R, Kh)) * 1e6, N * K));
    }
    r.NoLoadField = CSng(mdlMaterial::ExcitVACalc(ctx, b0) * fw / 50);
    r.SpecLoss = mdlData::IronLossCalc(ctx, b0, Ps);
    r.NoLoadIronLoss = CSng(r.SpecLoss * freqLoss * r.CoreWeight);

    // No-load current and the primary copper loss it causes (cold resistance).
    P0 = r.NoLoadIronLoss;
    const double H0 = r.NoLoadField;
    if (combined) {
        const double ife0 = Div(P0, static_cast<double>(pt(0, PriVolt)) + pt(1, PriVolt));
        pt(0, PriLossCur) = CSng(ife0);
        pt(1, PriLossCur) = CSng(ife0);
        const float i0 =
            CSng(magnitude(Div(P * H0, static_cast<double>(pt(0, PriTurns)) + pt(1, PriTurns)), ife0));
        pt(0, PriNoLoadCur) = i0;
        pt(1, PriNoLoadCur) = i0;
        r.NoLoadCurCalc = i0;
        pt(0, PriNoLoadLoss) = CSng(Div(static_cast<double>(i0) * i0 * pt(0, PriRes), Kh));
        pt(1, PriNoLoadLoss) = CSng(Div(static_cast<double>(i0) * i0 * pt(1, PriRes), Kh));
        r.NoLoadCopperLoss = CSng(static_cast<double>(pt(0, PriNoLoadLoss)) + pt(1, PriNoLoadLoss));
    } else {
        // The loss current of the previous calculation gives the EMF.
        const double emf0 = V - Div(pt(0, PriLossCur) * R, Kh);
        const float i0 = CSng(magnitude(Div(P * H0, N), Div(P0, emf0)));
        pt(0, PriNoLoadCur) = i0;
        r.NoLoadCurCalc = i0;
        pt(0, PriNoLoadLoss) = CSng(Div(static_cast<double>(i0) * i0 * Rw, Kh));
        r.NoLoadCopperLoss = pt(0, PriNoLoadLoss);
    }

    // Load flux density from the primary voltage less the full resistive drop.
    const double loadEmf = V - (static_cast<double>(pt(0, PriLossCur)) + pt(0, PriLoadCur)) * Rw;
    const float bLoad = CSng(Div(loadEmf * 1e6, K * N));
    // A drop that leaves the load flux density below the steel's curves carries no design.
    if (dropTakesSupply(V, loadEmf) || !(bLoad >= kLeastCurveFluxDensity)) {
        ctx.LastMessageCode = msg::WindingDropTakesSupply;
        return bLoad;
    }
    r.LoadField = CSng(mdlMaterial::ExcitVACalc(ctx, bLoad) * fw / 50);
    r.SpecLoss = mdlData::IronLossCalc(ctx, bLoad, Ps);
    r.IronLoss = CSng(r.SpecLoss * freqLoss * r.CoreWeight);

    // Full-load current and primary copper loss.
    const double Pfe = r.IronLoss;
    const double H = r.LoadField;
    if (combined) {
        const double ife = Div(Pfe, static_cast<double>(pt(0, PriVolt)) + pt(1, PriVolt));
        pt(0, PriLossCur) = CSng(ife);
        pt(1, PriLossCur) = CSng(ife);
        const float i1 = CSng(magnitude(Div(H * P, static_cast<double>(pt(0, PriTurns)) + pt(1, PriTurns)),
                                        static_cast<double>(pt(0, PriLoadCur)) + ife));
        pt(0, PriFullCur) = i1;
        pt(1, PriFullCur) = i1;
        r.InputCurrent = i1;
        r.PriCopperLoss =
            CSng(static_cast<double>(i1) * i1 * (static_cast<double>(pt(0, PriRes)) + pt(1, PriRes)));
    } else {
        pt(0, PriLossCur) = CSng(Div(Pfe, V));
        const float i1 =
            CSng(magnitude(Div(H * P, N), static_cast<double>(pt(0, PriLossCur)) + pt(0, PriLoadCur)));
        pt(0, PriFullCur) = i1;
        r.InputCurrent = i1;
        r.PriCopperLoss = CSng(static_cast<double>(i1) * i1 * Rw);
    }

    // Primary EMF under load and current densities.
    if (combined) {
        const float emf =
            CSng(V - (static_cast<double>(pt(0, PriLoadCur)) + pt(0, PriLossCur)) * pt(0, PriRes));
        const float dens = currentDensity(pt(0, PriFullCur), pt(0, PriWireDia));
        pt(0, PriEmf) = emf;
        pt(1, PriEmf) = emf;
        pt(0, PriCurDens) = dens;
        pt(1, PriCurDens) = dens;
    } else {
        for (int i = 0; i <= 3; ++i) {
            if (pt(i, PriTurns) < 1) break;
            pt(i, PriEmf) =
                CSng(static_cast<double>(pt(i, PriVolt)) -
                     (static_cast<double>(pt(i, PriLoadCur)) + pt(i, PriLossCur)) * pt(i, PriWindRes));
            pt(i, PriCurDens) = currentDensity(pt(i, PriFullCur), pt(i, PriWireDia));
            // Any primary may be the reference the secondary turns follow.
            if (dropTakesSupply(pt(i, PriVolt), pt(i, PriEmf)))
                ctx.LastMessageCode = msg::WindingDropTakesSupply;
        }
    }

    // Secondaries: voltages from the turns ratio to the reference primary.
    const double emfNoLoad = V - Div(pt(0, PriLossCur) * R, Kh);
    const double priEmf = pt(0, PriEmf);
    for (int i = 0; i <= 11; ++i) {
        if (sc(i, SecTurns) < 1) break;
        const double n = sc(i, SecTurns);
        sc(i, SecNoLoadVolt) = CSng(Div(n * emfNoLoad, N));
        sc(i, SecIdealVolt) = CSng(Div(n * V, N));
        sc(i, SecEmf) = CSng(Div(n * priEmf, N));
        sc(i, SecFullVolt) = CSng(Div(static_cast<double>(sc(i, SecLoadRes)) * sc(i, SecEmf),
                                      static_cast<double>(sc(i, SecLoadRes)) + sc(i, SecWindRes)));
        sc(i, SecRegul) = CSng(RoundTo(
            Div((static_cast<double>(sc(i, SecIdealVolt)) - sc(i, SecFullVolt)) * 100, sc(i, SecIdealVolt)),
            2));
        sc(i, SecCurDens) = currentDensity(sc(i, SecCur), sc(i, SecWireDia));
    }
    return bLoad;
}

}  // namespace kolvar
