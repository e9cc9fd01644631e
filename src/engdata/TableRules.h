// What the rows of each library table must be before either program uses or stores them: one
// rule per table, over the whole table as it stands (or will stand once written), with what it
// needs to look up passed in. Each rule bounds every field the programs read from its table by
// what the thing it names can physically be (with a margin that every shipped row passes and a
// tenfold slip does not), and checks what holds across records (order, one mark per run). What
// a rule cannot judge, a bobbin of a size no core record holds, is a fault of that row.
//
// A rule answers nothing when the table passes, otherwise the first row that breaks it (1-based,
// in stored order; 0 for the table as a whole) and what broke, as a text a message can show
// under its own: "骨架外周长 1 mm 小于 2×(舌宽+叠厚) = 48 mm". Kolvar's loaders refuse the whole
// table by it (1315, with the library, table and row); every save of a table judges the table as
// it would stand by it (db/TableSave.h), and the writers tell what the save answers. Nothing else
// decides whether a row is sound. The table types (engdata/TableSaves.h) hold each table's rule,
// with what it looks up (the core windows) and the money fields of SysIron.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/RuleBreak.h"
#include "engdata/Material.h"  // kLeastFluxDensity, kMostFluxDensity: the gather's range

namespace kolvar {

struct CoreRefRecord;

namespace engdata {

// A rule's answer is the libraries' one verdict (db/RuleBreak.h): the first row that breaks it,
// what broke and what kind of rule it is, by which a writer chooses its own message.
using db::RuleBreak;
using db::ruleBreakText;
using db::RuleKind;
using db::RuleResult;

// "名称 x 单位 不在 a～b 单位 之间" for a figure outside least .. most (the unit with its leading
// blank), as a rule or a message's detail names a bound; nothing when it lies within.
std::optional<std::string> outsideBound(const std::string& name, double v, double least, double most,
                                        const std::string& unit);

// "名称 x 单位 超出货币字段的范围（…）" for a sum that its money (Currency) field cannot hold, as a
// rule names it (RuleKind::Money); nothing when it fits or is no number (another bound's).
std::optional<std::string> moneyFault(const std::string& name, double v, const std::string& unit);

// ---- Wire tables of LineLib.mdb ----

// A wire row: bare and maximum overall diameter (mm), resistance (ohm/km), mass (kg/km) and
// price (yuan/kg).
struct WireFigures {
    float dia = 0;
    float diaMax = 0;
    float resistance = 0;
    float mass = 0;
    float price = 0;
};

// A wire table: at least one row. Each row: bare diameter above 0 and at most 12 mm; overall
// diameter at least the bare one and at most 1.5 × bare + 0.1 mm (the enamel); resistance times
// bare cross-section within 0.0155 .. 0.0315 ohm mm²/m (copper 0.0172, aluminium 0.0286);
// mass over cross-section within 2.4 .. 9.8 g/cm³ (aluminium 2.70, copper 8.89); a price that is
// a number. Prices are not bounded further: they are the user's, the cost editors store any. Down the table
// the bare diameter rises, the overall one does not fall, the resistance falls and the mass rises.
// A row whose bare or overall diameter, resistance or mass is 0 breaks it as a figure missing
// (RuleKind::Missing), any other fault of a row as a bound.
RuleResult checkWireTable(const std::vector<WireFigures>& rows);

// ---- Core tables (SysIron) ----

// A core record as a design reads it: the size name (trimmed), the six lamination dimensions
// a..f (mm), the heat-dissipation coefficient Alph (W/(cm²·K)) and the core price (yuan/kg).
struct CoreRecord {
    std::string sizeName;
    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    float alph = 0;
    float price = 0;
};

// A core table: each record has a size name; every dimension above 0 and at most 1000 mm; the
// tongue (d) narrower than the window span (e), that no wider than the length (a); the E's back
// (b − c), the I (f) and each outer leg ((a − e) / 2) within 0.4 .. 1 × the tongue d, for each
// carries the half of the tongue's flux that the other half of the E does not (every shipped
// lamination has 0.5 .. 0.67; a slip of a figure by ten leaves the range or the window); a heat
// coefficient within 0.0002 .. 0.005 (0 on a built-in size, which has its own); a price that is
// a number.
RuleResult checkCoreTable(const std::vector<CoreRecord>& rows);

// ---- Bobbin tables ----

// The window of a lamination beside the tongue, and the tongue it goes round (mm).
struct CoreWindow {
    float width = 0;   // (e - d) / 2
    float height = 0;  // c
    float tongue = 0;  // d

    friend bool operator==(const CoreWindow&, const CoreWindow&) = default;
};
CoreWindow windowOf(float c, float d, float e);

// The window of one of the built-in core sizes (the dimensions a design takes for it before any
// core table's); nothing for another size.
std::optional<CoreWindow> builtinWindow(std::string_view sizeName);

// A bobbin's figures: stack thickness, primary and secondary winding width, build (pack
// thickness) and outer perimeter (mm).
struct BobbinFigures {
    float stack = 0;
    float widthy = 0;
    float widthf = 0;
    float thick = 0;
    float ld = 0;
};

// A bobbin record: its size name as stored, figures, price (yuan) and mark (SPSelect).
struct BobbinRecord {
    std::string sizeName;
    BobbinFigures figures;
    double price = 0;
    bool spSelect = false;
};

// The window of a core size, as the caller knows it; nothing when no core record holds it.
using CoreWindowLookup = std::function<std::optional<CoreWindow>(std::string_view sizeName)>;

// One bobbin on its core's window (none: no core record holds the size, which is the fault):
// a stack of 0.4 .. 4 × the tongue; winding widths above 0 (the secondary only on two sections)
// whose sum (side by side on two sections) lies within 0.4 .. 1 × the window's height; a build
// within 0.3 .. 1 × the window's width; an outer perimeter of at least 2 × (tongue + stack),
// which the bobbin goes round, and at most that plus 8 × the window's width; a price that is a
// number.
// The text of the first bound broken; nothing when the bobbin passes.
std::optional<std::string> bobbinFault(const BobbinFigures& b, double price, bool oneSection,
                                       const std::optional<CoreWindow>& window);

// A bobbin table: every record by bobbinFault on its size's window, and a price its money field
// holds (RuleKind::Money, the field Price); the records of one size together, the sizes ascending
// (CompareSize), the stacks ascending within a size; at most one mark (SPSelect) in a run of one
// size and stack.
RuleResult checkBobbinTable(const std::vector<BobbinRecord>& rows, bool oneSection,
                            const CoreWindowLookup& windowOf);

// ---- Insulation configuration tables of IsoMLib.mdb ----

// A record of a configuration: its layer count (LayerNumb), thickness per ply (Thick, mm) and
// cost (yuan; only the 19th record's is read, as the configuration's cost).
struct InsulationRecord {
    double layers = 0;
    float thick = 0;
    double cost = 0;
    bool costStored = false;  // the stored cost held a value
    std::string name{};       // LayerName and Material, as texts (empty when none): shown, not judged
    std::string material{};
};

// Whether a table of IsoMLib.mdb is an insulation configuration: every table but IsoMaterial,
// TitleFormat and those beginning "Plug" or "MSys".
bool isInsulationConfigTable(std::string_view table);

// A configuration: at least 18 records, the layers; each a whole count of 0 .. 20 plies and a ply
// of 0 .. 0.5 mm that is above 0 when the count is, the layer (count × ply) at most 3 mm, half the
// width of the narrowest core window (EI28's 6 mm), beside which a winding could still go: what a
// wrap can be, not what is usual (several plies of a thick paper, 3 × 0.38 mm aramid, are a wrap
// a maker uses). Whether the layers fit a given coil is the design's to judge, core by core. A
// 19th record's cost is a number.
RuleResult checkInsulationTable(const std::vector<InsulationRecord>& rows);

// ---- Core reference files (EI.dat, EIF.dat, GEB.dat) ----

// The records of a file: each with a size name; a stack above 0 and at most 1000 mm; a flux
// density within kLeastFluxDensity .. kMostFluxDensity; a power of 0 .. 1,000,000 W; a
// regulation of 0 .. 100 %; the reference bobbin's widths, build and perimeter 0 .. 2000 mm.
// The sizes ascend (CompareSize) and the stacks rise within a size.
RuleResult checkCoreRefRecords(const std::vector<CoreRefRecord>& records);

}  // namespace engdata
}  // namespace kolvar
