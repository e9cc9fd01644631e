#include "engdata/DesignChange.h"

#include <algorithm>
#include <array>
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
    // The bobbin's price, with which the cost report prices a design: no design reads it (the
    // bobbin's widths, build and perimeter count), and the report takes it from the bobbin table
    // as it opens.
    "BobbinPrice",
    // The settings' working copies, which a save takes from the settings: counted as the
    // settings the engine reads (EngineSettings).
    "RegulSrc",
    "FluxSrc",
    "OverloadSrc",
    "OverloadPct",
    "SheetKind",
    "PriCombined",
};

// The same names in order, for a search.
constexpr auto kShapesNoDesignSorted = [] {
    std::array<std::string_view, std::size(kShapesNoDesign)> names{};
    std::copy(std::begin(kShapesNoDesign), std::end(kShapesNoDesign), names.begin());
    std::sort(names.begin(), names.end());
    return names;
}();

// Whether each field of the record, in the order visitDesignFields walks them, is an input of a
// design: decided once from the declared list, so that a walk of the record asks no names.
class FieldNames {
public:
    template <class T>
    void field(const char* name, const T&) {
        counted.push_back(!shapesNoDesign(name));
    }
    template <class T>
    void fixed(const char* name, const T& v, size_t) {
        field(name, v);
    }
    void rawText(const char* name, const std::string& v) { field(name, v); }
    void rawFixed(const char* name, const std::string& v, size_t) { field(name, v); }

    std::vector<bool> counted;
};

std::vector<bool> decideCountedFields() {
    FieldNames names;
    const DesignRecord d;
    visitDesignFields(d, names);
    return names.counted;
}

// Decided as the program loads, before any design.
const std::vector<bool> kCountedFields = decideCountedFields();

// Writes each counted field of the record as text, in the form the inputs show it, each value
// ended by a unit separator.
class InputsWriter {
public:
    explicit InputsWriter(std::string& out) : out_(out) {}

    template <class T>
    void field(const char*, const T& v) {
        if (counted_[next_++]) put(v);
    }
    template <class T>
    void fixed(const char* name, const T& v, size_t) {
        field(name, v);
    }
    void rawText(const char* name, const std::string& v) { field(name, v); }
    void rawFixed(const char* name, const std::string& v, size_t) { field(name, v); }

private:
    void end() { out_ += '\x1f'; }
    void put(float v) {
        if (v > 0) out_ += Str(v);
        end();
    }
    void put(double v) {
        out_ += Str(v);
        end();
    }
    void put(int16_t v) { put(static_cast<int32_t>(v)); }
    void put(int32_t v) {
        if (v == 0)
            out_ += '0';  // most of them: no text to make
        else
            out_ += std::to_string(v);
        end();
    }
    void put(Currency v) {
        out_ += std::to_string(v.scaled);
        end();
    }
    void put(const std::string& v) {
        out_ += Trim(v);
        end();
    }
    template <size_t N>
    void put(const std::array<uint8_t, N>& v) {
        out_.append(v.begin(), v.end());
        end();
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

    std::string& out_;
    const std::vector<bool>& counted_ = kCountedFields;
    size_t next_ = 0;
};

}  // namespace

std::span<const std::string_view> fieldsShapingNoDesign() {
    return kShapesNoDesign;
}

bool shapesNoDesign(std::string_view field) {
    return std::binary_search(kShapesNoDesignSorted.begin(), kShapesNoDesignSorted.end(), field);
}

DesignInputs designInputs(const DesignRecord& record, const EngineSettings& s,
                          std::span<const RefusedInput> refused) {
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
    in.record.reserve(4096);
    InputsWriter writer(in.record);
    visitDesignFields(d, writer);
    for (const RefusedInput& r : refused)
        if (!shapesNoDesign(r.field)) in.refused.push_back(r);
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
