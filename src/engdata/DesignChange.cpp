#include "engdata/DesignChange.h"

#include <string_view>

#include "base/Numbers.h"
#include "base/Text.h"
#include "record/DesignFields.h"
#include "record/DesignReset.h"
#include "shell/Helpers.h"

namespace kolvar {

void takeSavedSettings(DesignRecord& d, const SettingsRecord& s) {
    d.OrderNo = s.CurOrderNo;
    d.RegulSrc = s.RegulSel;
    d.FluxSrc = s.FluxSel;
    d.OverloadSrc = s.OverloadSel;
    d.OverloadPct = s.OverVolt;
    d.SheetKind = s.SheetSel;
    d.PriCombined = s.PriCombSel;
    d.MarkFigFile = s.DefMarkFigFile;
}

DesignRecord designAsSaved(const AppContext& ctx) {
    DesignRecord d = ctx.Design;
    takeSavedSettings(d, ctx.Settings);
    return d;
}

namespace {

std::string number(float v) {
    return v > 0 ? Str(v) : std::string();
}

// The fields of the design record that shape no design, each with its reason. Every other field
// is an input of the design, unless a design computes it (ClearDesignResults clears it).
constexpr std::string_view kShapesNoDesign[] = {
    // The lead marks and their colours, which the sheets and the lead-out figure show as they
    // stand; the lead-out figure's choices, picture and view; the structure sketch.
    "PriLeadMark",
    "ShieldLeadMark",
    "SecLeadMark",
    "PriLeadColor",
    "ShieldLeadColor",
    "SecLeadColor",
    "MarkLabelMode",
    "MarkSize",
    "MarkView",
    "MarkFigFile",
    "SketchSource",
    "SketchFile",
    "SketchBitmap",
    // Requirements no design reads: the magnetic shield, the size and weight limits, the no-load
    // current asked for, the test voltages, the bobbin material, the lead style and length, the
    // packing and safety notes, how the turns are shown.
    "MagneticShield",
    "OtherLimits",
    "WeightLimit",
    "LengthLimit",
    "WidthLimit",
    "HeightLimit",
    "NoLoadCurReq",
    "TestVoltPS",
    "TestVoltPC",
    "BobbinMaterial",
    "LeadMode",
    "LeadLength",
    "Packing",
    "SafetyNote",
    "TurnsDisplay",
    // Production and order data, the customer, the remarks.
    "ProdTeam",
    "Quantity",
    "FinishDate",
    "ReservedDate1",
    "ReservedDate2",
    "ReservedOrder",
    "OrderNo",
    "CustomerName",
    "CustomerCode",
    "CustomerByName",
    "DesignNote",
    "MakeNote",
    // Drawn by the program from inputs counted here otherwise: the structure codes (the schematic
    // draws them from the windings), the core library (the core family's), the insulation cost
    // (every refill of the insulation layers prices the configuration in force).
    "PriStrucCode",
    "SecStrucCode",
    "IronLib",
    "IsoCost",
    // The settings' working copies, which a save takes from the settings: counted as the
    // settings the engine reads (EngineSettings).
    "RegulSrc",
    "FluxSrc",
    "OverloadSrc",
    "OverloadPct",
    "SheetKind",
    "PriCombined",
};

// Writes each counted field of the record as text, in the form the inputs show it.
class InputsWriter {
public:
    explicit InputsWriter(std::vector<std::string>& out) : out_(out) {}

    template <class T>
    void field(const char* name, const T& v) {
        if (!shapesNoDesign(name)) put(v);
    }
    template <class T>
    void fixed(const char* name, const T& v, size_t) {
        if (!shapesNoDesign(name)) put(v);
    }
    void rawText(const char* name, const std::string& v) { field(name, v); }
    void rawFixed(const char* name, const std::string& v, size_t) { field(name, v); }

private:
    void put(float v) { out_.push_back(number(v)); }
    void put(double v) { out_.push_back(Str(v)); }
    void put(int16_t v) { out_.push_back(std::to_string(v)); }
    void put(int32_t v) { out_.push_back(std::to_string(v)); }
    void put(Currency v) { out_.push_back(std::to_string(v.scaled)); }
    void put(const std::string& v) { out_.push_back(Trim(v)); }
    template <size_t N>
    void put(const std::array<uint8_t, N>& v) {
        out_.push_back(std::string(v.begin(), v.end()));
    }
    template <class T>
    void put(const Array1<T>& a) {
        for (int i = a.lower(); i <= a.upper(); ++i) put(a(i));
    }
    template <class T>
    void put(const Array2<T>& a) {
        for (int j = a.lower2(); j <= a.upper2(); ++j)
            for (int i = a.lower1(); i <= a.upper1(); ++i) put(a(i, j));
    }

    std::vector<std::string>& out_;
};

}  // namespace

std::span<const std::string_view> fieldsShapingNoDesign() {
    return kShapesNoDesign;
}

bool shapesNoDesign(std::string_view field) {
    for (std::string_view n : kShapesNoDesign)
        if (n == field) return true;
    return false;
}

std::vector<std::string> designWindings(const DesignRecord& d, const SettingsRecord& s) {
    using namespace DesignCol;
    using KolvarModule::FirstToken;
    std::vector<std::string> w;
    for (int r = 0; r < primaryWindingRows(s.PriCombSel); ++r)
        w.insert(w.end(), {FirstToken(d.PriLeadNo(r, 0)), FirstToken(d.PriLeadNo(r, 1)),
                           number(d.PrimaryTable(r, PriVolt))});
    for (int r = 0; r <= 11; ++r)
        w.insert(w.end(), {FirstToken(d.SecLeadNo(r, 0)), FirstToken(d.SecLeadNo(r, 1)),
                           number(d.SecondaryTable(r, SecVolt)), number(d.SecondaryTable(r, SecCur))});
    for (int i = 0; i <= 1; ++i) w.push_back(FirstToken(d.ShieldLeadNo(i)));
    return w;
}

DesignInputs designInputs(const DesignRecord& record, const EngineSettings& s) {
    using KolvarModule::FirstToken;
    DesignRecord d = record;
    // What a design computes is no input of it.
    ClearDesignResults(d);
    // Primary rows 2 and 3 are no windings while the primaries are combined: kept for the file
    // alone, they count as empty.
    for (int r = primaryWindingRows(s.PriCombSel); r <= d.PrimaryTable.upper1(); ++r) {
        for (int side = 0; side <= 1; ++side) d.PriLeadNo(r, side).clear();
        for (int c = d.PrimaryTable.lower2(); c <= d.PrimaryTable.upper2(); ++c) d.PrimaryTable(r, c) = 0;
    }
    // A lead number counts by its first word, as its cell shows it.
    for (Array2<std::string>* numbers : {&d.PriLeadNo, &d.SecLeadNo})
        for (std::string& n : numbers->raw()) n = FirstToken(n);
    for (int i = d.ShieldLeadNo.lower(); i <= d.ShieldLeadNo.upper(); ++i)
        d.ShieldLeadNo(i) = FirstToken(d.ShieldLeadNo(i));
    // A shield switched off keeps its grid's texts for later, and no design reads them.
    for (int i = 0; i <= 1; ++i) {
        d.ShieldMatl(i) = d.StaticShield != 0 ? FirstToken(d.ShieldMatl(i)) : std::string();
        if (d.StaticShield == 0) d.ShieldData(i) = 0;
    }
    // The coil reads the winding method as random winding or not; an empty method is the
    // production sheet's default, layer winding.
    d.WindMethod = Trim(d.WindMethod) == "乱绕" ? "乱绕" : "";

    DesignInputs in;
    InputsWriter writer(in.record);
    visitDesignFields(d, writer);
    in.settings = designSettingsShaping(s);
    return in;
}

bool DesignWatch::changed(const AppContext& ctx, bool countDrawnFigures) const {
    if (shown_ && shown_() != shownBefore_) return true;
    DesignRecord after = designAsSaved(ctx);
    if (!countDrawnFigures) {
        after.OrderNo = before_.OrderNo;
        after.IsoCost = before_.IsoCost;
    }
    return !(after == before_);
}

void DesignWatch::mark(AppContext& ctx, bool countDrawnFigures) const {
    if (changed(ctx, countDrawnFigures)) ctx.markDesignChanged();
}

void DesignWatch::settle(AppContext& ctx) const {
    if (changed(ctx))
        ctx.markDesignChanged();
    else
        ctx.clearDesignMark();
}

}  // namespace kolvar
