#include "entry/InputRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/Fault.h"
#include "base/Gbk.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engdata/BobbinSel.h"
#include "engdata/CoreData.h"
#include "engdata/DesignChange.h"
#include "engdata/EngineSettings.h"
#include "engdata/Material.h"
#include "entry/ValueRanges.h"
#include "entry/WindingRules.h"
#include "record/DesignReset.h"
#include "shell/Helpers.h"
#include "shell/MessageIds.h"
#include "shell/Quantity.h"

namespace kolvar::entry {

using uikit::TextGrid;
using namespace DesignCol;

namespace {

constexpr const char* kTypeTexts[] = {"EI型单相变压器(国标YEI1)", "EI型单相变压器(常用)",
                                      "EI型单相变压器(GEB)"};
constexpr const char* kStructures[] = {"工字型", "王字型", "抽屉式"};

// The leading number of a text; nothing when it is too large for a Double.
std::optional<double> valueOf(std::string_view text) {
    try {
        return Val(text);
    } catch (const RuntimeFault&) {
        return std::nullopt;
    }
}

int structureOf(const std::string& text) {
    for (int i = 0; i < 3; ++i)
        if (text == kStructures[i]) return i + 1;
    return 0;
}

// The forms in which the show writes a field into its box or cell, which the gather's kept
// figures take too: a number above 0, or nothing; a whole number above 0, or nothing; the name
// of a bobbin structure, nothing for a code outside the three.
std::string positiveText(float v) {
    return v > 0 ? Str(v) : std::string();
}

std::string positiveText(int32_t v) {
    return v > 0 ? std::to_string(v) : std::string();
}

std::optional<std::string> structureText(int code) {
    if (code < 1 || code > 3) return std::nullopt;
    return kStructures[code - 1];
}

void setCell(TextGrid& g, int r, int c, const std::string& text) {
    g.setTextMatrix(r, c, text);
    g.setCellAlignment(r, c, TextGrid::AlignCenterCenter);
}

// Whether the record holds anything a design computes.
bool holdsResults(const DesignRecord& d) {
    DesignRecord cleared = d;
    ClearDesignResults(cleared);
    return !(cleared == d);
}

// The design's results go, all of them: no design task, an empty output-power box, and the
// surface is told so that the sheets show none of them. They are set aside with the design task,
// taken from `held`, the record that held them before it took the screen's inputs (none: the
// design's own), so that they come back as they were when the inputs are again those they were
// made for. True when there were any.
bool dropDesignResults(AppContext& ctx, InputSurface& in, std::optional<DesignRecord> held = std::nullopt) {
    DesignRecord& d = ctx.Design;
    if (!holdsResults(d)) return false;
    ctx.ResultsAside.emplace(held ? std::move(*held) : d, ctx.DesignTask);
    ClearDesignResults(d);
    ctx.DesignTask = 0;
    in.setBoxText(InputBox::Power, "");
    in.resultsDropped();
    return true;
}

// The results set aside come back into the record, whatever else it now holds, with their design
// task; the output-power box shows their output power, as the design and the show of a design
// write it; and the surface is told so that the sheets show them again. The bobbin's figures are
// the design's (they are inputs, found equal); its price, which no design reads and the bobbin
// table gave the record as it followed a core size or stack typed on the way, is the design's
// again too.
void putResultsBack(AppContext& ctx, InputSurface& in) {
    AppContext::ResultsSetAside aside = std::move(*ctx.ResultsAside);
    ctx.ResultsAside.reset();
    SwapDesignResults(ctx.Design, aside.record);
    ctx.Design.BobbinPrice = aside.record.BobbinPrice;
    ctx.DesignTask = aside.designTask;
    in.setBoxText(InputBox::Power, outPowerText(ctx.Design));
    in.resultsPutBack();
}

// The gather's state: the surface, the record and how a failed check ends.
class Gather {
public:
    Gather(AppContext& ctx, InputSurface& in, GatherMode mode)
        : Gather(ctx, ctx.Design, in, mode, ctx.LastMessageCode) {}
    // A gather into `d` with its first failed check's code in `code`.
    Gather(AppContext& ctx, DesignRecord& d, InputSurface& in, GatherMode mode, int& code)
        : ctx_(ctx), d_(d), in_(in), all_(mode == GatherMode::Everything), code_(code) {}

    void run();
    // Reads every input into the record, and drops nothing.
    void gatherAll();
    // The first value refused as outside its range; none when every number was within.
    Problem refused() const { return Problem{refused_}; }
    // The inputs whose text the gather did not take, their fields keeping what they held.
    const std::vector<RefusedInput>& notTaken() const { return notTaken_; }
    // The inputs whose field the gather kept in place of a text it neither took nor refused (a
    // figure no design in hand needs left out, a name or date it does not know), each with the
    // kept figure in the form the show writes it.
    struct Kept {
        InputPlace place;
        std::string shown;
    };
    const std::vector<Kept>& kept() const { return kept_; }

private:
    // A failed check: the first code stays. True when the gather must end here.
    bool fail(int code) {
        if (!failed_) code_ = code;
        failed_ = true;
        return !all_;
    }
    // A failed check of an input whose field keeps what it held: the screen's text counts in its
    // place. True when the gather must end here.
    bool failKept(int code, std::string_view field, const std::string& text) {
        notTaken_.push_back({field, text});
        return fail(code);
    }
    // A number outside its input's range, refused as that input's value: its field keeps what it
    // held. True when the gather must end here.
    bool refuse(RangedInput input, const std::string& text) {
        const ValueRange& range = valueRange(input);
        if (refused_.number() == 0) refused_ = range.message;
        return failKept(range.message, range.field, text);
    }
    // The field of an input stays as it was in place of the text the screen holds.
    void keep(InputPlace place, std::string shown) { kept_.push_back({place, std::move(shown)}); }
    // A Single of a box whose field takes a value above 0; a value beyond a Single or the input's
    // range is refused. For 0 or less (no number, an empty box) the field stays, unless the
    // design in hand needs the figure (`needed`, the message that tells it missing). True when
    // the gather must end here.
    bool positive(InputBox id, RangedInput input, float& field, MessageId needed = {}) {
        const std::string text = box(id);
        const std::optional<float> v = singleOf(text);
        if (v && !(*v > 0)) {
            if (needed.number() != 0) return failKept(needed, valueRange(input).field, text);
            keep(id, positiveText(field));
            return false;
        }
        if (!v || !valueRange(input).contains(*v)) {
            refuse(input, text);
            return ends();
        }
        field = *v;
        return false;
    }
    // A Single of an input with a message of its own for the values its rule excludes (stored as
    // given and told with `excludedMessage`); a value within the input's range is taken, any other
    // (beyond a Single or the range) refused. True when the gather must end here.
    bool ranged(const std::string& text, RangedInput input, bool (*excluded)(float),
                MessageId excludedMessage, float& field) {
        const std::optional<float> v = singleOf(text);
        if (v && excluded(*v)) {
            field = *v;
            return fail(excludedMessage);
        }
        if (v && valueRange(input).contains(*v)) {
            field = *v;
            return false;
        }
        return refuse(input, text);
    }
    // After a refused value: the gather ends here unless it reads every input.
    bool ends() const { return !all_; }

    std::string box(InputBox id) const { return Trim(in_.boxText(id)); }
    std::string cell(TextGrid& g, int r, int c) const { return Trim(g.TextMatrix(r, c)); }
    // Cuts a cell to `bytes` of the code page, writes the cut text back, returns the field.
    std::string cutCell(TextGrid& g, int r, int c, size_t bytes) {
        const std::string cut = cutToGbkBytes(cell(g, r, c), bytes);
        g.setTextMatrix(r, c, cut);
        return fixedText(cut, bytes);
    }

    // The record fields of one side of the winding table and the codes of its first-row checks
    // (start number, end number, voltage, current).
    struct SideFields {
        Array2<std::string>& no;
        Array2<std::string>& mark;
        Array2<int32_t>& color;
        Array2<float>& table;
        int voltCol;
        int curCol;  // -1: no current column
        std::array<int, 4> codes;
    };
    bool windings(InputGrid which, int rows, const SideFields& f);
    bool taps(const Array2<std::string>& leadNo, const Array2<float>& table, int col, int last, int equalCode,
              int orderCode);
    bool shields();
    bool safety();
    bool requirements();

    AppContext& ctx_;
    DesignRecord& d_;
    InputSurface& in_;
    bool all_;
    int& code_;
    bool failed_ = false;
    MessageId refused_;
    std::vector<RefusedInput> notTaken_;
    std::vector<Kept> kept_;
};

// The rows of a winding grid: start lead (columns 0, 1), end lead (2, 3), voltage (4) and, for
// the secondaries, current (5); a voltage or current outside kLeastWindingValue ..
// kMostWindingValue fails as a missing one does. Every row up to the last one with a lead
// number or a value in it is a winding the design uses, and is checked as the first row is: a
// failed check in the first row gives that row's code, in a later one msg::WindingRowInvalid (an
// empty row before a filled one fails too, as the design counts the windings up to the first
// empty row). The rows after the last filled one are unused: blank lead numbers, values and
// results 0. The lead marks and their colours are read on every row, used or not, so that the
// record holds what the grid shows (a mark put on an empty row, or a row emptied of its mark and
// colour). Rows beyond `rows` (primary rows 2 and 3 while the primaries are combined) are no
// winding of the design: they take no typing, and the record keeps what they show, unchecked, so
// that what was typed there before the primaries were combined is what a save writes.
bool Gather::windings(InputGrid which, int rows, const SideFields& f) {
    TextGrid& g = in_.grid(which);
    const int valueCols = f.curCol >= 0 ? 2 : 1;
    auto mark = [&](int i, int side) {
        (void)cutCell(g, i, 2 * side + 1, kLeadMarkBytes);  // the cell shows the name as kept
        keepLeadMark(f.mark, f.color, g, i, side);
    };
    const int valueColOf[] = {f.voltCol, f.curCol};
    for (int i = rows; i <= f.table.upper1(); ++i) {
        for (int side = 0; side <= 1; ++side) {
            f.no(i, side) = cutCell(g, i, 2 * side, kLeadNoBytes);
            mark(i, side);
        }
        for (int k = 0; k < valueCols; ++k)
            f.table(i, valueColOf[k]) = singleOf(cell(g, i, 4 + k)).value_or(0.0f);
    }
    int lastFilled = 0;
    for (int i = 1; i < rows; ++i)
        for (int c : {0, 2, 4, 4 + valueCols - 1})
            if (!cell(g, i, c).empty()) lastFilled = i;
    for (int i = 0; i < rows; ++i) {
        if (i > lastFilled) {
            for (int side = 0; side <= 1; ++side) {
                f.no(i, side) = fixedText("", kLeadNoBytes);
                mark(i, side);
            }
            // No winding: no values, and nothing a design once computed for the row.
            for (int c = f.table.lower2(); c <= f.table.upper2(); ++c) f.table(i, c) = 0;
            continue;
        }
        auto invalid = [&](int code) { return fail(i == 0 ? code : msg::WindingRowInvalid); };
        for (int side = 0; side <= 1; ++side) {
            if (cell(g, i, 2 * side).empty() && invalid(f.codes[side])) return false;
            f.no(i, side) = cutCell(g, i, 2 * side, kLeadNoBytes);
            mark(i, side);
        }
        // A row emptied of its lead numbers (read on by a save's gather) is no winding: nothing a
        // design once computed for it, its wire diameter included, stays beside its values.
        if (cell(g, i, 0).empty() && cell(g, i, 2).empty())
            for (int c = f.table.lower2(); c <= f.table.upper2(); ++c)
                if (c != f.voltCol && c != f.curCol) f.table(i, c) = 0;
        for (int k = 0; k < valueCols; ++k) {
            const int col = valueColOf[k];
            const std::optional<float> v = singleOf(cell(g, i, 4 + k));
            f.table(i, col) = v.value_or(0.0f);
            const bool usable = v && *v >= kLeastWindingValue && *v <= kMostWindingValue;
            if (!usable && invalid(f.codes[2 + k])) return false;
        }
    }
    return true;
}

// Sections of one tapped winding (equal end numbers) follow each other with falling voltages.
bool Gather::taps(const Array2<std::string>& leadNo, const Array2<float>& table, int col, int last,
                  int equalCode, int orderCode) {
    for (int j = 0; j < last; ++j) {
        if (leadNo(j, 1) != leadNo(j + 1, 1) || !(table(j, col) > 0)) continue;
        if (table(j, col) == table(j + 1, col)) {
            if (fail(equalCode)) return false;
        } else if (table(j, col) < table(j + 1, col)) {
            if (fail(orderCode)) return false;
        }
    }
    return true;
}

bool Gather::shields() {
    if (d_.StaticShield == 0) return true;
    TextGrid& g = in_.grid(InputGrid::Shield);
    for (int i = 0; i <= 1; ++i) {
        d_.ShieldLeadNo(i) = cutCell(g, i, 0, kLeadNoBytes);
        (void)cutCell(g, i, 1, kLeadMarkBytes);  // the cell shows the name as kept
        d_.ShieldMatl(i) = cutCell(g, i, 2, kShieldMatlBytes);
    }
    keepShieldLeadMarks(d_, g);
    for (int i = 0; i <= 1; ++i) {
        const std::optional<float> v = singleOf(cell(g, i, 3));
        if (v && !(*v > 0)) {
            d_.ShieldData(i) = 0;
        } else if (v && valueRange(RangedInput::ShieldSize).contains(*v)) {
            d_.ShieldData(i) = *v;
        } else if (refuse(RangedInput::ShieldSize, cell(g, i, 3))) {
            return false;
        }
    }
    return true;
}

bool Gather::safety() {
    TextGrid& g = in_.grid(InputGrid::Safety);
    const std::string cls = cell(g, 0, 1);
    d_.IsoClass = (cls == "E" || cls == "A" || cls == "B" || cls == "F" || cls == "H") ? cls : "A";
    // Ambient (degC): 40 for none (below 1).
    const std::optional<double> amb = valueOf(cell(g, 1, 1));
    const std::optional<int32_t> ambient = longOf(cell(g, 1, 1));
    if (amb && *amb < 1)
        d_.Ambient = 40;
    else if (ambient && valueRange(RangedInput::Ambient).contains(*ambient))
        d_.Ambient = *ambient;
    else if (refuse(RangedInput::Ambient, cell(g, 1, 1)))
        return false;
    // Test voltages (V): 0 or less keeps the field.
    for (int r : {2, 3}) {
        const RangedInput input = r == 2 ? RangedInput::TestVoltPS : RangedInput::TestVoltPC;
        int32_t& field = r == 2 ? d_.TestVoltPS : d_.TestVoltPC;
        const std::optional<double> given = valueOf(cell(g, r, 1));
        const std::optional<int32_t> v = longOf(cell(g, r, 1));
        if (v ? *v <= 0 : given && *given < 0)
            keep(InputCell{InputGrid::Safety, r, 1}, positiveText(field));
        else if (v && valueRange(input).contains(*v))
            field = *v;
        else if (refuse(input, cell(g, r, 1)))
            return false;
    }
    d_.Packing = cell(g, 4, 1);
    for (int r = 0; r <= 4; ++r)
        for (int c = 0; c <= 1; ++c) d_.SafetyNote(r, c) = Left(cell(g, r, 2 + c), 10);
    return true;
}

bool Gather::requirements() {
    const std::string customer = box(InputBox::Customer);
    (d_.CustomerByName != 0 ? d_.CustomerName : d_.CustomerCode) = customer;
    d_.Pressure = 101.3f;

    // Regulation (%): 10 for none, at most 40, at least 0.1.
    const std::optional<double> reg = valueOf(box(InputBox::Regulation));
    if (reg && valueRange(RangedInput::Regulation).contains(*reg)) {
        double r = *reg;
        if (r > kMostRegulTarget) r = kMostRegulTarget;
        if (r == 0) r = 10;
        if (r < 0.1) r = 0.1;
        d_.RegulTarget = CSng(r);
    } else if (refuse(RangedInput::Regulation, box(InputBox::Regulation))) {
        return false;
    }

    // Frequency (Hz), a whole number.
    const std::optional<float> f = singleOf(box(InputBox::Frequency));
    std::optional<int32_t> freq;
    if (f) freq = longOf(box(InputBox::Frequency));
    if (f && !(*f > 0)) {
        d_.WorkFreq = freq.value_or(0);
        if (fail(msg::FrequencyNotPositive)) return false;
    } else if (freq && valueRange(RangedInput::Frequency).contains(*freq)) {
        d_.WorkFreq = *freq;
    } else if (refuse(RangedInput::Frequency, box(InputBox::Frequency))) {
        return false;
    }

    d_.CoreMaterial = box(InputBox::CoreMaterial);
    if (d_.CoreMaterial.empty() && fail(msg::CoreMaterialMissing)) return false;

    if (ranged(
            box(InputBox::NoLoadCurrent), RangedInput::NoLoadCurrent, [](float v) { return v < 0; },
            msg::NoLoadCurrentNotPositive, d_.NoLoadCurReq))
        return false;

    const std::string structure = box(InputBox::Structure);
    if (structure.empty()) {
        if (failKept(msg::BobbinStructureMissing, "BobbinStruc", structure)) return false;
    } else if (const int s = structureOf(structure)) {
        d_.BobbinStruc = s;
    } else if (const std::optional<std::string> kept = structureText(d_.BobbinStruc)) {
        keep(InputBox::Structure, *kept);
    }
    in_.saveSettings();

    d_.BobbinMaterial = box(InputBox::BobbinMaterial);
    if (d_.BobbinMaterial.empty()) d_.BobbinMaterial = "ABS";
    d_.LeadMode = box(InputBox::LeadMode);
    if (d_.LeadMode.empty()) d_.LeadMode = "塑封线";
    if (positive(InputBox::LeadLength, RangedInput::LeadLength, d_.LeadLength)) return false;
    if (d_.OtherLimits != 0) {
        struct Limit {
            InputBox box;
            RangedInput input;
            float* field;
        };
        const Limit limits[] = {{InputBox::WeightLimit, RangedInput::WeightLimit, &d_.WeightLimit},
                                {InputBox::LengthLimit, RangedInput::LengthLimit, &d_.LengthLimit},
                                {InputBox::WidthLimit, RangedInput::WidthLimit, &d_.WidthLimit},
                                {InputBox::HeightLimit, RangedInput::HeightLimit, &d_.HeightLimit}};
        for (const Limit& l : limits)
            if (positive(l.box, l.input, *l.field)) return false;
    }
    d_.MagneticShield = in_.checkValue(InputCheck::MagneticShield) == kChecked ? -1 : 0;

    if (ranged(
            box(InputBox::FluxDensity), RangedInput::FluxDensity, [](float v) { return !(v > 0); },
            msg::FluxDensityInvalid, d_.FluxDensity))
        return false;

    const std::optional<double> qtyGiven = valueOf(box(InputBox::Quantity));
    const std::optional<int32_t> qty = qtyGiven ? quantityOf(*qtyGiven) : std::nullopt;
    if (qty)
        d_.Quantity = *qty;
    else if (refuse(RangedInput::Quantity, box(InputBox::Quantity)))
        return false;
    if (const std::optional<double> date = readDateSerial(box(InputBox::FinishDate), in_.dateLocale()))
        d_.FinishDate = *date;
    else
        keep(InputBox::FinishDate, shortDateText(d_.FinishDate, in_.dateLocale()));
    d_.ProdTeam = box(InputBox::Team);
    d_.WindMethod = box(InputBox::WindMethod);

    // An interactive design needs the current densities, the core size and the stack; for any
    // other the fields stay when the boxes give none.
    const bool interactive = ctx_.DesignTask == 3 || ctx_.DesignTask == 4;
    const auto needed = [interactive](MessageId code) { return interactive ? code : MessageId{}; };
    if (positive(InputBox::PriDensity, RangedInput::PriDensity, d_.PriDensity,
                 needed(msg::PriCurrentDensityInvalid)) ||
        positive(InputBox::SecDensity, RangedInput::SecDensity, d_.SecDensity,
                 needed(msg::SecCurrentDensityInvalid)))
        return false;
    const std::string sizeName = box(InputBox::CoreSize);
    if (!sizeName.empty())
        d_.CoreSpec = sizeName;
    else if (!interactive)
        keep(InputBox::CoreSize, Trim(d_.CoreSpec));
    else if (failKept(msg::CoreSizeMissing, "CoreSpec", sizeName))
        return false;
    if (positive(InputBox::StackThickness, RangedInput::StackThickness, d_.StackThick,
                 needed(msg::StackNotPositive)))
        return false;

    d_.MarkFigFile = ctx_.Settings.DefMarkFigFile;
    d_.DesignNote = in_.boxText(InputBox::DesignNote);
    d_.MakeNote = in_.boxText(InputBox::MakeNote);
    d_.SheetKind = ctx_.Settings.SheetSel;
    d_.PriCombined = ctx_.Settings.PriCombSel;
    return true;
}

// The results belong to the inputs the design was made for (designInputs). Those a command
// writes into the record or the settings before a gather (the shield switch, the primaries'
// arrangement, the lamination kind, the core family, the options, the design popup) count as
// well as those the gather reads: the gather compares the inputs it leaves, with the texts it
// refused, with those the results were made for, and drops the results when they differ. A
// design command clears them before it gathers, so its own gather finds none to judge and keeps
// its design task. (Results set aside come back at the watch, whose gather reads every input.)
void Gather::run() {
    gatherAll();
    if (!resultsStand(ctx_, d_, notTaken_)) dropDesignResults(ctx_, in_);
}

void Gather::gatherAll() {
    const int priRows = primaryWindingRows(ctx_.Settings.PriCombSel);
    if (!windings(
            InputGrid::Primary, priRows,
            {d_.PriLeadNo,
             d_.PriLeadMark,
             d_.PriLeadColor,
             d_.PrimaryTable,
             PriVolt,
             -1,
             {msg::PriFirstStartLeadInvalid, msg::PriFirstEndLeadInvalid, msg::PriFirstVoltageInvalid, 0}}))
        return;
    if (!taps(d_.PriLeadNo, d_.PrimaryTable, PriVolt, priRows - 1, msg::PriTapVoltageSame,
              msg::PriVoltageOrder))
        return;
    if (!shields()) return;
    if (!windings(InputGrid::Secondary, 12,
                  {d_.SecLeadNo,
                   d_.SecLeadMark,
                   d_.SecLeadColor,
                   d_.SecondaryTable,
                   SecVolt,
                   SecCur,
                   {msg::SecFirstStartLeadInvalid, msg::SecFirstEndLeadInvalid, msg::SecFirstVoltageInvalid,
                    msg::SecFirstCurrentInvalid}}))
        return;
    if (!taps(d_.SecLeadNo, d_.SecondaryTable, SecVolt, 11, msg::SecTapVoltageSame, msg::SecTapVoltageOrder))
        return;
    if (!safety()) return;
    requirements();
}

// ---- show ----

void setMarkCell(TextGrid& g, int r, int c, const std::string& text, int32_t back, int32_t fore) {
    setCell(g, r, c, text);
    g.setCellBackColor(r, c, static_cast<uint32_t>(back));
    g.setCellForeColor(r, c, static_cast<uint32_t>(fore));
}

// The start and end leads of a winding row (columns 0..3): numbers, marks and mark colours. A
// number shows its first word; a mark shows as it was typed, all its words, without the filling
// blanks of its field.
void showLeads(TextGrid& g, int r, const Array2<std::string>& no, const Array2<std::string>& mark,
               const Array2<int32_t>& color) {
    using KolvarModule::FirstToken;
    for (int side = 0; side <= 1; ++side) {
        setCell(g, r, 2 * side, FirstToken(no(r, side)));
        setMarkCell(g, r, 2 * side + 1, Trim(mark(r, side)), color(r, side), color(r, side + 2));
    }
}

std::string gridPositive(float v) {
    return v > 0 ? gridNumberText(v) : std::string();
}

}  // namespace

std::optional<float> singleOf(std::string_view text) {
    const std::optional<double> v = valueOf(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return CSng(*v);
}

std::optional<int32_t> longOf(std::string_view text) {
    const std::optional<double> v = valueOf(text);
    if (!v) return std::nullopt;
    try {
        return CLng(*v);
    } catch (const RuntimeFault&) {
        return std::nullopt;
    }
}

const std::array<RememberedBox, 19>& rememberedBoxes() {
    using S = SettingsRecord;
    static constexpr std::array<RememberedBox, 19> kBoxes = {{
        {InputBox::Regulation, &S::LastRegul},          {InputBox::Frequency, &S::LastFrequency},
        {InputBox::NoLoadCurrent, &S::LastNoLoadCur},   {InputBox::CoreMaterial, &S::LastCoreMat},
        {InputBox::FluxDensity, &S::LastFlux},          {InputBox::PriDensity, &S::LastPriDensity},
        {InputBox::SecDensity, &S::LastSecDensity},     {InputBox::CoreSize, &S::LastCoreSpec},
        {InputBox::StackThickness, &S::LastStackThick}, {InputBox::Structure, &S::LastBobbinStruc},
        {InputBox::BobbinMaterial, &S::LastBobbinMat},  {InputBox::LeadMode, &S::LastLeadMode},
        {InputBox::LeadLength, &S::LastLeadLength},     {InputBox::WeightLimit, &S::LastWeight},
        {InputBox::LengthLimit, &S::LastLength},        {InputBox::WidthLimit, &S::LastWidth},
        {InputBox::HeightLimit, &S::LastHeight},        {InputBox::SafetyStandard, &S::LastSafetyStd},
        {InputBox::OrderNo, &S::LastOrderNo},
    }};
    return kBoxes;
}

std::string gridNumberText(float value) {
    std::string s = Str(value);
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    return s;
}

Problem GetInputData(AppContext& ctx, InputSurface& in, GatherMode mode) {
    Gather gather(ctx, in, mode);
    gather.run();
    return gather.refused();
}

void ShowInputData(AppContext& ctx, InputSurface& in, int16_t oldShield) {
    DesignRecord& d = ctx.Design;
    SettingsRecord& s = ctx.Settings;
    using KolvarModule::FirstToken;

    // 1, 2. Order number and customer.
    in.setBoxText(InputBox::OrderNo, d.OrderNo);
    s.CurOrderNo = d.OrderNo;
    in.setBoxText(InputBox::Customer, d.CustomerByName != 0 ? d.CustomerName : d.CustomerCode);

    // 3. Requirement boxes.
    in.setBoxText(InputBox::Power, outPowerText(d));
    in.setBoxText(InputBox::Regulation, positiveText(d.RegulTarget));
    in.setBoxText(InputBox::Frequency, d.WorkFreq >= 1 ? std::to_string(d.WorkFreq) : std::string());
    in.setBoxText(InputBox::CoreMaterial, Trim(d.CoreMaterial));
    in.setBoxText(InputBox::NoLoadCurrent, positiveText(d.NoLoadCurReq));
    in.setBoxText(InputBox::FluxDensity, positiveText(d.FluxDensity));
    in.setBoxText(InputBox::PriDensity, positiveText(d.PriDensity));
    in.setBoxText(InputBox::SecDensity, d.PriDensity > 0 ? Str(d.SecDensity) : std::string());
    if (d.CoreFamily >= 1 && d.CoreFamily <= 3) in.setBoxText(InputBox::Type, kTypeTexts[d.CoreFamily - 1]);
    in.setBoxText(InputBox::CoreSize, Trim(d.CoreSpec));
    in.setBoxText(InputBox::StackThickness, Str(d.StackThick));
    if (const std::optional<std::string> structure = structureText(d.BobbinStruc))
        in.setBoxText(InputBox::Structure, *structure);
    in.setBoxText(InputBox::LeadLength, positiveText(d.LeadLength));
    // The limits check box follows the design both ways; its click sets the flag back and
    // enables or greys the four limit boxes.
    const bool limits = d.OtherLimits != 0;
    in.setCheckValue(InputCheck::OtherLimits, limits ? kChecked : kUnchecked);
    in.clickCheck(InputCheck::OtherLimits);
    in.setBoxText(InputBox::WeightLimit, positiveText(d.WeightLimit));
    in.setBoxText(InputBox::LengthLimit, positiveText(d.LengthLimit));
    in.setBoxText(InputBox::WidthLimit, positiveText(d.WidthLimit));
    in.setBoxText(InputBox::HeightLimit, positiveText(d.HeightLimit));
    // The inputs the gather reads besides those above, so that the next gather takes the
    // opened design's values and none of the previous design's.
    in.setBoxText(InputBox::BobbinMaterial, d.BobbinMaterial);
    in.setBoxText(InputBox::LeadMode, d.LeadMode);
    in.setCheckValue(InputCheck::MagneticShield, d.MagneticShield != 0 ? kChecked : kUnchecked);
    in.setBoxText(InputBox::Quantity, d.Quantity != 0 ? std::to_string(d.Quantity) : std::string());
    in.setBoxText(InputBox::FinishDate, shortDateText(d.FinishDate, in.dateLocale()));
    in.setBoxText(InputBox::Team, d.ProdTeam);
    in.setBoxText(InputBox::WindMethod, d.WindMethod);

    // 4. The grids are hidden while they are filled.
    for (InputGrid g : {InputGrid::Primary, InputGrid::Shield, InputGrid::Secondary, InputGrid::Safety})
        in.setGridVisible(g, false);

    // 5. Primaries (all four rows).
    TextGrid& pri = in.grid(InputGrid::Primary);
    for (int r = 0; r <= 3; ++r) {
        showLeads(pri, r, d.PriLeadNo, d.PriLeadMark, d.PriLeadColor);
        setCell(pri, r, 4, gridPositive(d.PrimaryTable(r, PriVolt)));
    }

    // 6. Shields; a size of 0 shows an empty cell.
    TextGrid& sh = in.grid(InputGrid::Shield);
    for (int r = 0; r <= 1; ++r) {
        setCell(sh, r, 0, FirstToken(d.ShieldLeadNo(r)));
        setMarkCell(sh, r, 1, Trim(d.ShieldLeadMark(r)), d.ShieldLeadColor(r), d.ShieldLeadColor(2 + r));
        setCell(sh, r, 2, FirstToken(d.ShieldMatl(r)));
        setCell(sh, r, 3, gridPositive(d.ShieldData(r)));
    }

    // 7, 8. The electrostatic-shield check box (set silently; its click runs at the end) and
    // the shield grid's look.
    const bool shieldChanged = (d.StaticShield != 0) != (oldShield != 0);
    if (shieldChanged)
        in.setCheckValue(InputCheck::StaticShield, d.StaticShield != 0 ? kChecked : kUnchecked);
    in.showStaticShield(d.StaticShield != 0);

    // 9. Secondaries.
    TextGrid& sec = in.grid(InputGrid::Secondary);
    for (int r = 0; r <= 11; ++r) {
        showLeads(sec, r, d.SecLeadNo, d.SecLeadMark, d.SecLeadColor);
        setCell(sec, r, 4, gridPositive(d.SecondaryTable(r, SecVolt)));
        setCell(sec, r, 5, gridPositive(d.SecondaryTable(r, SecCur)));
    }

    // 10. Safety requirements.
    TextGrid& safe = in.grid(InputGrid::Safety);
    setCell(safe, 0, 1, d.IsoClass);
    setCell(safe, 1, 1, d.Ambient < 1 ? std::string("40") : std::to_string(d.Ambient));
    setCell(safe, 2, 1, positiveText(d.TestVoltPS));
    setCell(safe, 3, 1, positiveText(d.TestVoltPC));
    setCell(safe, 4, 1, d.Packing);
    for (int r = 0; r <= 4; ++r) {
        setCell(safe, r, 2, d.SafetyNote(r, 0));
        setCell(safe, r, 3, d.SafetyNote(r, 1));
    }

    // 11. The grids are shown again.
    for (InputGrid g : {InputGrid::Primary, InputGrid::Shield, InputGrid::Secondary, InputGrid::Safety})
        in.setGridVisible(g, true);

    // 12..14. Lead-out picture, remarks, wire libraries.
    if (!d.MarkFigFile.empty()) s.DefMarkFigFile = d.MarkFigFile;
    in.setBoxText(InputBox::DesignNote, d.DesignNote);
    in.setBoxText(InputBox::MakeNote, d.MakeNote);
    if (d.PriLineLib.empty()) d.PriLineLib = s.DefPriLineLib;
    if (d.SecLineLib.empty()) d.SecLineLib = s.DefSecLineLib;

    // The opened design's results were made for the inputs it shows, as a gather reads them; none
    // set aside before are the design's.
    ctx.ResultsMadeFor = shownDesignInputs(ctx, in);
    ctx.ResultsAside.reset();

    // Every input shows the opened design: the shield switch may gather and draw now.
    if (shieldChanged) in.clickCheck(InputCheck::StaticShield);
}

namespace {

// The inputs as a gather reads them, changing nothing: the boxes and check boxes as they stand,
// the grids as copies (a gather writes cut texts back into its cells), no settings written, no
// results dropped.
class ReadingSurface : public InputSurface {
public:
    explicit ReadingSurface(InputSurface& in) : in_(in) {
        for (InputGrid g : kInputGrids) grids_[static_cast<size_t>(g)] = in.grid(g);
    }
    std::string boxText(InputBox box) const override { return in_.boxText(box); }
    void setBoxText(InputBox, const std::string&) override {}
    int checkValue(InputCheck check) const override { return in_.checkValue(check); }
    void setCheckValue(InputCheck, int) override {}
    void clickCheck(InputCheck) override {}
    TextGrid& grid(InputGrid which) override { return grids_[static_cast<size_t>(which)]; }
    void showStaticShield(bool) override {}
    void saveSettings() override {}
    const DateLocale& dateLocale() const override { return in_.dateLocale(); }

private:
    InputSurface& in_;
    std::array<TextGrid, std::size(kInputGrids)> grids_;
};

// The record as a gather of every input leaves it, gathered into a copy, and the texts it
// refused.
struct Shown {
    DesignRecord record;
    std::vector<RefusedInput> refused;
    std::vector<Gather::Kept> kept;
};

Shown gatherShown(AppContext& ctx, InputSurface& in) {
    Shown shown{ctx.Design, {}, {}};
    int code = 0;
    ReadingSurface reading(in);
    Gather gather(ctx, shown.record, reading, GatherMode::Everything, code);
    gather.gatherAll();
    shown.refused = gather.notTaken();
    shown.kept = gather.kept();
    return shown;
}

// The core and the current densities the screen gives, as the record takes them after a drop for
// the sheets to show and a save to write: a core size, stack or current density the screen does
// not give (an empty box, no number above 0) and one the gather refused, or a flux density it
// refused, are none, not the value an earlier keystroke or the dropped design left in the field.
void noneWhereNotGiven(InputSurface& in, Shown& shown) {
    DesignRecord& r = shown.record;
    const auto refused = [&shown](RangedInput input) {
        const std::string_view field = valueRange(input).field;
        return std::any_of(shown.refused.begin(), shown.refused.end(),
                           [field](const RefusedInput& x) { return x.field == field; });
    };
    if (Trim(in.boxText(InputBox::CoreSize)).empty()) r.CoreSpec.clear();
    struct Figure {
        InputBox box;
        RangedInput input;
        float DesignRecord::*field;
    };
    const Figure figures[] = {
        {InputBox::StackThickness, RangedInput::StackThickness, &DesignRecord::StackThick},
        {InputBox::PriDensity, RangedInput::PriDensity, &DesignRecord::PriDensity},
        {InputBox::SecDensity, RangedInput::SecDensity, &DesignRecord::SecDensity}};
    for (const Figure& f : figures) {
        const std::optional<float> v = singleOf(Trim(in.boxText(f.box)));
        if (!v || !(*v > 0) || refused(f.input)) r.*f.field = 0;
    }
    if (refused(RangedInput::FluxDensity)) r.FluxDensity = 0;
}

// The record's bobbin belongs to its core size and stack: when the record took another size or
// stack (`size`, `stack` being those it held), its bobbin is the one the bobbin table holds for
// them, as the next design would take it, none where the table holds none.
void followBobbin(AppContext& ctx, const std::string& size, float stack) {
    DesignRecord& d = ctx.Design;
    if (d.CoreSpec == size && d.StackThick == stack) return;
    ClearBobbin(d);
    if (const auto bobbin = mdlData::BobbinInTable(ctx)) engdata::takeBobbinIntoDesign(ctx, *bobbin);
}

// The record takes the screen's gather, as the sheets show it after a drop; the record it held
// is returned.
DesignRecord takeShown(AppContext& ctx, DesignRecord&& shown) {
    const std::string size = ctx.Design.CoreSpec;
    const float stack = ctx.Design.StackThick;
    DesignRecord before = std::exchange(ctx.Design, std::move(shown));
    followBobbin(ctx, size, stack);
    return before;
}

}  // namespace

bool resultsStand(const AppContext& ctx, const DesignRecord& now, std::span<const RefusedInput> refused) {
    if (!ctx.ResultsMadeFor || !(ctx.ResultsAside || holdsResults(now))) return true;
    return designInputs(now, engineSettings(ctx), refused) == *ctx.ResultsMadeFor;
}

void showKeptFigure(AppContext& ctx, InputSurface& in, const InputPlace& edited) {
    for (const Gather::Kept& k : gatherShown(ctx, in).kept) {
        if (k.place != edited) continue;
        if (const InputBox* box = std::get_if<InputBox>(&k.place)) {
            if (in.boxText(*box) != k.shown) in.setBoxText(*box, k.shown);
        } else {
            const InputCell& c = std::get<InputCell>(k.place);
            TextGrid& g = in.grid(c.grid);
            if (g.TextMatrix(c.row, c.col) != k.shown) setCell(g, c.row, c.col, k.shown);
        }
    }
}

DesignInputs shownDesignInputs(AppContext& ctx, InputSurface& in) {
    const Shown shown = gatherShown(ctx, in);
    return designInputs(shown.record, engineSettings(ctx), shown.refused);
}

bool DropResultsOfChangedInputs(AppContext& ctx, InputSurface& in) {
    if (!ctx.ResultsMadeFor) return false;
    Shown shown = gatherShown(ctx, in);
    if (holdsResults(ctx.Design)) {
        if (resultsStand(ctx, shown.record, shown.refused)) return false;
        // The record takes the inputs as the screen holds them, and the results go aside.
        noneWhereNotGiven(in, shown);
        return dropDesignResults(ctx, in, takeShown(ctx, std::move(shown.record)));
    }
    // The results are gone already: when what a design is made for changed on the screen, the
    // record takes the screen's gather whole, so that the sheets show it. A change of marks,
    // remarks or another input no design reads alone waits for the next gather, as while results
    // stand. The results set aside come back when the inputs, as the record now takes them, are
    // those they were made for again; else the sheets are told that the record changed.
    noneWhereNotGiven(in, shown);
    const EngineSettings s = engineSettings(ctx);
    const bool changed = !(designInputs(shown.record, s) == designInputs(ctx.Design, s));
    if (changed) takeShown(ctx, std::move(shown.record));
    if (ctx.ResultsAside && resultsStand(ctx, ctx.Design, shown.refused)) {
        putResultsBack(ctx, in);
        return false;
    }
    if (changed) in.resultsDropped();
    return false;
}

}  // namespace kolvar::entry
