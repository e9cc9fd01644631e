#include "orders/CostReport.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "db/StoredTable.h"
#include "db/TableSave.h"
#include "engdata/AppContext.h"
#include "engdata/DbRead.h"
#include "engdata/LibraryChecks.h"
#include "engdata/LibraryFaults.h"
#include "engdata/LibraryPaths.h"
#include "engdata/TableRules.h"
#include "engdata/TableSaves.h"
#include "orders/NumberText.h"
#include "shell/MessageIds.h"
#include "shell/Problem.h"

namespace kolvar::orders {

namespace {

// The wire library's name on the core library's connection during a price save.
constexpr const char* kWiresAlias = "wires";

// Fixed names of rows 18..28.
constexpr const char* kItemNames[] = {"骨架", "紧固件", "胶带等", "绝缘漆", "屏蔽层", "其它",
                                      "用电", "设备",   "厂房",   "工时",   "管理"};

// The core price and the ten other costs: the design's value, the SysIron field, the report row
// (the core price stands in Text3(17), the costs in Text4 of their rows).
struct MoneyItem {
    Currency DesignRecord::*value;
    const char* field;
    int row;
};

constexpr MoneyItem kSysIronItems[] = {
    {&DesignRecord::CorePrice, "PriceI", kCoreRow},     {&DesignRecord::FixedCost, "OFixed", 19},
    {&DesignRecord::TapeCost, "Adhesivetape", 20},      {&DesignRecord::LacquerCost, "IsoLacquer", 21},
    {&DesignRecord::ShieldCost, "OShield", kShieldRow}, {&DesignRecord::OtherCost, "Other", 23},
    {&DesignRecord::PowerCost, "OPower", 24},           {&DesignRecord::EquipCost, "OEquipment", 25},
    {&DesignRecord::FieldCost, "OField", 26},           {&DesignRecord::ManHourCost, "OManHour", 27},
    {&DesignRecord::ManageCost, "OManag", 28}};

// The items stand in the order of the core table's money fields, by which its records hold them.
constexpr bool itemsInFieldOrder() {
    for (size_t i = 0; i < std::size(kSysIronItems); ++i)
        if (std::string_view(kSysIronItems[i].field) != engdata::kSysIronMoneyFields[i]) return false;
    return std::size(kSysIronItems) == std::size(engdata::kSysIronMoneyFields);
}
static_assert(itemsInFieldOrder());

// Cost boxes of rows 18..28 and the design values they show.
constexpr Currency DesignRecord::*kCostRowValues[] = {
    &DesignRecord::BobbinPrice, &DesignRecord::FixedCost,  &DesignRecord::TapeCost,
    &DesignRecord::LacquerCost, &DesignRecord::ShieldCost, &DesignRecord::OtherCost,
    &DesignRecord::PowerCost,   &DesignRecord::EquipCost,  &DesignRecord::FieldCost,
    &DesignRecord::ManHourCost, &DesignRecord::ManageCost};

// A box's number: the leading number of its text as a Single.
float boxValue(const std::string& text) {
    return CSng(Val(text));
}

// A number for a box: empty for 0.
std::string boxText(float v) {
    return v == 0 ? std::string() : singleText(v);
}

std::string boxText(Currency v) {
    return v.scaled == 0 ? std::string() : currencyText(v);
}

// Rounding to 0.01 as a Single.
float round2(double x) {
    return CSng(Int(x * 100 + 0.5) * 0.01);
}

}  // namespace

CostForm::CostForm() {
    Text1[kCoreRow] = "铁心";
    for (int r = kBobbinRow; r <= kCostRows; ++r) Text1[r] = kItemNames[r - kBobbinRow];
    Text5[2] = "25";
    Text5[3] = "17";
    Text5[4] = "1";
}

CostReport::CostReport(AppContext& ctx, CostReportHost& host) : ctx_(ctx), host_(host) {}

Problem CostReport::Form_Load() {
    const DesignRecord& d = ctx_.Design;
    const std::string family = engdata::familyCode(d.CoreFamily);
    mBobbinTable = family;
    if (d.BobbinStruc == 1) {
        mBobbinTable = family + "G";
    } else if (d.BobbinStruc == 2 || d.BobbinStruc == 3) {
        if (family == "GEB") {
            mBobbinMissing =
                d.BobbinStruc == 2 ? msg::BobbinTwoSectionIncomplete : msg::BobbinDrawerIncomplete;
            ctx_.LastMessageCode = mBobbinMissing;
        } else {
            mBobbinTable = family + (d.BobbinStruc == 2 ? "W" : "C");
        }
    }
    // A name the path check refuses (a path of its own) names no library: nothing is read
    // from it, and a save into it fails. A file that is there but cannot be used is told by its
    // cause, with the file named, and nothing of it is read.
    mLibPath = engdata::usableIronLibrary(ctx_, 0).value_or(std::string());

    if (loadPrices()) {
        CostDataFlash();
    } else if (ctx_.LastMessageCode == 0) {
        // The library cannot be read: the report opens unfilled and says why.
        const int missing = engdata::missingIronLibCode(d.CoreFamily);
        if (mLibPath.empty() && missing != 0)
            ctx_.LastMessageCode = missing;
        else
            engdata::setPending(ctx_, msg::LibraryDamaged,
                                mLibPath.empty() ? std::string() : engdata::fileDetail("Lib", mLibPath));
    }
    const Problem pending = takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
    shown_ = libraryPrices(readPrices().design);
    return pending;
}

bool CostReport::loadPrices() {
    DesignRecord& d = ctx_.Design;
    try {
        db::Database lib = db::Database::open(mLibPath, ctx_.LibraryBusyTimeoutMs);
        {
            // SysIron as every reader and writer of it takes it, judged by its rule: a core table
            // that breaks it is told with its row and bound, and nothing of it is shown.
            const std::vector<engdata::SysIronRecord> iron = engdata::sysIronTable().read(lib);
            if (const engdata::RuleResult broken = engdata::checkSysIron(iron)) {
                engdata::setPending(ctx_, msg::LibraryDamaged,
                                    engdata::ruleDetail(mLibPath, "SysIron", *broken));
                return false;
            }
            // The first record of the design's core size (SpecID compared trimmed).
            const auto record = std::find_if(iron.begin(), iron.end(), [&](const engdata::SysIronRecord& r) {
                return r.figures.sizeName == Trim(d.CoreSpec);
            });
            if (record != iron.end())
                for (size_t i = 0; i < std::size(kSysIronItems); ++i)
                    d.*kSysIronItems[i].value = Currency::fromDouble(record->money[i].toDouble());
        }
        bobbinRead_ = readDesignBobbin(lib);
        if (bobbinRead_) d.BobbinPrice = Currency::fromDouble(bobbinRead_->price);
        return true;
    } catch (const db::DbError& e) {
        // A library there that cannot be read is told by its cause (the opening tells a missing
        // one, and a table that cannot be read, as damaged).
        if (!mLibPath.empty()) engdata::setLibraryPending(ctx_, e, mLibPath, Problem{});
    } catch (const RuntimeFault&) {
    }
    return false;
}

std::optional<engdata::BobbinEntry> CostReport::readDesignBobbin(db::Database& lib, bool anyRecords) const {
    const DesignRecord& d = ctx_.Design;
    // The table as every reader of it takes it (engdata::bobbinTable): the design's bobbin is the
    // first marked record of its size and stack.
    const std::vector<engdata::BobbinEntry> all =
        engdata::bobbinTable(lib, mBobbinTable, d.BobbinStruc == 1).read(lib);
    if (all.empty() && !anyRecords) throw db::DbError("table " + mBobbinTable + " holds no records");
    const std::string size = Trim(d.CoreSpec);
    for (const engdata::BobbinEntry& b : all)
        if (b.sizeName == size && b.stack == d.StackThick && b.chosen) return b;
    return std::nullopt;
}

std::string CostReport::linePath() const {
    const auto lineLib = engdata::libFilePath(ctx_, engdata::kLineLibFile);
    return lineLib ? *lineLib : ctx_.Dirs.LibDir + engdata::kLineLibFile;
}

std::string CostReport::libraryOf(const std::string& table) const {
    return table == mBobbinTable || table == "SysIron" ? mLibPath : std::string(engdata::kLineLibFile);
}

std::string CostReport::coreLibraryFile() const {
    if (!mLibPath.empty()) return std::filesystem::path(mLibPath).filename().string();
    const std::string& name = ctx_.Design.IronLib;
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return {};
    return engdata::withMdbExtension(name);
}

Problem CostReport::unusableLibrary(const std::string& fileName) {
    if (fileName.empty()) return kNoProblem;
    const engdata::LibraryFile f = engdata::inspectLibraryFile(ctx_.Dirs.LibDir, fileName);
    const int code = engdata::unusableFileCode(f.state);
    if (code == 0) return kNoProblem;
    engdata::setPending(ctx_, code, engdata::fileDetail("Lib", f.path));
    return takePending(ctx_.LastMessageCode, ctx_.LastMessageDetail);
}

Problem CostReport::ReloadBobbin() {
    if (mBobbinMissing.number() != 0) return kNoProblem;
    if (Problem unusable = unusableLibrary(coreLibraryFile())) return unusable;
    std::optional<engdata::BobbinEntry> read;
    try {
        db::Database lib = db::Database::open(mLibPath, ctx_.LibraryBusyTimeoutMs);
        read = readDesignBobbin(lib);
    } catch (const db::DbError& e) {
        return engdata::libraryProblem(e, mLibPath, Problem{msg::LibraryDamaged});
    } catch (const RuntimeFault&) {
        return Problem{msg::LibraryDamaged};
    }
    bobbinRead_ = read;
    // The box shows what an opening would show now; the design takes it as it takes any box.
    form_.Text4[kBobbinRow] = boxText(read ? Currency::fromDouble(read->price) : ctx_.Design.BobbinPrice);
    shown_.bobbin = readPrices().design.BobbinPrice;
    return kNoProblem;
}

void CostReport::CostDataFlash() {
    const DesignRecord& d = ctx_.Design;
    CostForm& f = form_;
    runTrapped([&] {
        mKgMode = !(d.PrimaryTable(0, DesignCol::PriWeight) < 0.1f);
        f.weightHeading = mKgMode ? "重量(Kg)" : "重量(g)";
    });
    auto weightText = [&](float w) {
        return boxText(mKgMode ? CSng(Int(w * 1000.0 + 0.5) * 0.001) : CSng(Int(w * 100000.0 + 0.5) * 0.01));
    };
    runTrapped([&] {
        for (int i = 0; i <= 3 && d.PrimaryTable(i, DesignCol::PriTurns) >= 1; ++i) {
            f.Text1[i + 1] = boxText(d.PrimaryTable(i, DesignCol::PriWireDia));
            f.Text2[i + 1] = weightText(d.PrimaryTable(i, DesignCol::PriWeight));
            f.Text3[i + 1] = boxText(d.PrimaryTable(i, DesignCol::PriLinePrice));
        }
    });
    runTrapped([&] {
        for (int i = 0; i <= 11 && d.SecondaryTable(i, DesignCol::SecTurns) >= 1; ++i) {
            f.Text1[i + 5] = boxText(d.SecondaryTable(i, DesignCol::SecWireDia));
            f.Text2[i + 5] = weightText(d.SecondaryTable(i, DesignCol::SecWeight));
            f.Text3[i + 5] = boxText(d.SecondaryTable(i, DesignCol::SecLinePrice));
        }
    });
    runTrapped([&] {
        f.Text1[kCoreRow] = d.CoreSpec;
        f.Text2[kCoreRow] = boxText(d.CoreWeight);
        f.Text3[kCoreRow] = boxText(d.CorePrice);
    });
    runTrapped([&] {
        for (int r = kBobbinRow; r <= kCostRows; ++r) f.Text4[r] = boxText(d.*kCostRowValues[r - kBobbinRow]);
        const bool shield = d.StaticShield != 0;
        f.Text4Locked[kShieldRow] = !shield;
        if (!shield) f.Text4[kShieldRow].clear();
    });
    runTrapped([&] {
        f.Text5[2] = boxText(ctx_.Settings.CostMargin);
        f.Text5[3] = boxText(ctx_.Settings.CostTax);
    });
}

void CostReport::ReadPrices() {
    keep(readPrices());
}

CostReport::Prices CostReport::readPrices() const {
    Prices p{ctx_.Design, ctx_.Settings.CostMargin, ctx_.Settings.CostTax};
    DesignRecord& d = p.design;
    const CostForm& f = form_;
    // A price box that is empty, 0 or negative leaves its row's price as it is.
    for (int r = 1; r <= 4; ++r) {
        const float v = boxValue(f.Text3[r]);
        if (v > 0) d.PrimaryTable(r - 1, DesignCol::PriLinePrice) = v;
    }
    for (int r = 5; r <= 16; ++r) {
        const float v = boxValue(f.Text3[r]);
        if (v > 0) d.SecondaryTable(r - 5, DesignCol::SecLinePrice) = v;
    }
    const float core = boxValue(f.Text3[kCoreRow]);
    if (core > 0) d.CorePrice = Currency::fromDouble(core);
    for (int r = kBobbinRow; r <= kCostRows; ++r) {
        if (r == kShieldRow && d.StaticShield == 0) continue;
        const float v = boxValue(f.Text4[r]);
        if (v > 0) d.*kCostRowValues[r - kBobbinRow] = Currency::fromDouble(v);
    }
    p.margin = boxValue(f.Text5[2]);
    p.tax = boxValue(f.Text5[3]);
    return p;
}

void CostReport::keep(const Prices& p) {
    ctx_.Design = p.design;
    ctx_.Settings.CostMargin = p.margin;
    ctx_.Settings.CostTax = p.tax;
}

void CostReport::Command1_Click() {
    try {
        calculate();
    } catch (...) {
        clearResults();
        throw;
    }
}

void CostReport::clearResults() {
    CostForm& f = form_;
    for (int r = 1; r <= 16; ++r) {
        // The rows the calculation prices; a diameter too large to read is one of them.
        bool priced = true;
        runTrapped([&] { priced = Val(f.Text1[r]) > 0; });
        if (priced) f.Text4[r].clear();
    }
    f.Text4[kCoreRow].clear();
    for (int i : {0, 1, 5, 6, 7, 8, 9}) f.Text5[i].clear();
}

void CostReport::calculate() {
    // The prices the calculation takes go into the design once it has run through.
    const Prices prices = readPrices();
    const DesignRecord& d = prices.design;
    CostForm& f = form_;
    for (int r = 1; r <= 16; ++r) {
        if (!(boxValue(f.Text1[r]) > 0)) continue;
        const float price = r <= 4 ? d.PrimaryTable(r - 1, DesignCol::PriLinePrice)
                                   : d.SecondaryTable(r - 5, DesignCol::SecLinePrice);
        float cost = CSng(static_cast<double>(boxValue(f.Text2[r])) * price);
        if (!mKgMode) cost = CSng(cost * 0.001);
        f.Text4[r] = boxText(round2(cost));
    }
    float subtotal = 0;
    for (int r = 1; r <= 16; ++r) subtotal = CSng(static_cast<double>(subtotal) + boxValue(f.Text4[r]));
    f.Text5[0] = boxText(subtotal);
    f.Text4[kCoreRow] =
        boxText(round2(static_cast<double>(boxValue(f.Text2[kCoreRow])) * d.CorePrice.toDouble()));

    float sum = 0;
    for (int r = 1; r <= kCostRows; ++r) {
        const float v = boxValue(f.Text4[r]);
        if (v > 0.01f) sum = CSng(static_cast<double>(sum) + v);
    }
    const float unitCost = round2(sum);
    f.Text5[1] = boxText(unitCost);

    const float margin = boxValue(f.Text5[2]);
    const float tax = boxValue(f.Text5[3]);
    const float qtyBox = boxValue(f.Text5[4]);
    const double quantity = qtyBox > 1 ? qtyBox : 1.0;
    const float rest = CSng(1.0 - tax * 0.01);
    const bool priced = rest > 0;  // a tax of 100 % or more has no price
    float unitPrice = 0;
    if (priced) {
        const float gross = CSng((1.0 + margin * 0.01) * unitCost);
        unitPrice = round2(static_cast<double>(gross) / rest);
        f.Text5[5] = singleText(unitPrice);
        f.Text5[6] = singleText(qtyBox > 1 ? CSng(static_cast<double>(unitPrice) * qtyBox) : unitPrice);
    } else {
        f.Text5[5].clear();
        f.Text5[6].clear();
    }
    const float power = d.OutPower;
    if (power > 0) {
        f.Text5[7] = singleText(round2(static_cast<double>(unitCost) / power));
        if (priced)
            f.Text5[8] = singleText(round2(static_cast<double>(unitPrice) / power));
        else
            f.Text5[8].clear();
    } else {
        f.Text5[7].clear();
        f.Text5[8].clear();
    }
    f.Text5[9] = singleText(CSng(static_cast<double>(unitCost) * quantity));
    keep(prices);
}

Problem CostReport::Command3_Click() {
    const Prices prices = readPrices();
    const LibraryPrices now = libraryPrices(prices.design);
    // A library the save would write that is there but cannot be used is told by its cause, and
    // neither is handed to the database. (A missing one is told by the save, as gone.)
    for (const std::string& file : {coreLibraryFile(), std::string(engdata::kLineLibFile)})
        if (Problem unusable = unusableLibrary(file)) return unusable;
    std::optional<engdata::BobbinEntry> bobbin;
    try {
        bobbin = savePrices(now);
    } catch (const db::RowsBreakRule& e) {
        // A library table as the save would leave it breaks its rule: nothing was written. A row
        // that broke it before the save is the library's damage, named as the loaders name it; any
        // other (the report writes only sums its fields hold) is where the report's prices meet
        // another program's change: named, for the bobbin table with the offer to read it again.
        if (e.cause() == db::BreakCause::Stood)
            return Problem{engdata::messagesOf(engdata::faultOf(e)).kolvar,
                           0,
                           {},
                           engdata::ruleDetail(libraryOf(e.table()), e.table(), e.broken())};
        Problem p{e.table() == mBobbinTable ? msg::BobbinTableChanged : msg::LibraryDamaged};
        p.detail = "数据表 " + e.table() + "，" + db::ruleBreakText(e.broken());
        return p;
    } catch (const db::RecordNotOne& e) {
        // More than one record is the one a price goes to (two records of the core size, or of the
        // bobbin with its mark): the report cannot tell which the user priced, and nothing was
        // written. Reading the table again would find them again: the library is to be mended.
        return Problem{msg::LibraryDamaged,
                       0,
                       {},
                       engdata::tableDetail(libraryOf(e.table()), e.table()) + "：有 " +
                           std::to_string(e.count()) +
                           " 条记录都是该单价所属的记录，无法确定写入哪一条；请删去多余的记录"};
    } catch (const engdata::UnreadableValue& e) {
        // A library table holds a value that is no number where one belongs: it is damaged, as
        // Kolvar's loaders and Tabulo take it, and nothing was written.
        Problem p{msg::LibraryDamaged};
        p.detail = "数据表 " + e.table() + "，" + e.text();
        return p;
    } catch (const db::StoredTableChanged&) {
        // The bobbin the report read is no longer one record of the table: nothing was written.
        return Problem{msg::BobbinTableChanged};
    } catch (const db::DbError& e) {
        // A library in use, one that cannot be opened or written, one gone, a full disk: told by
        // that cause, the library named; nothing was written, and the boxes still hold what was
        // typed.
        return engdata::libraryProblem(e, {mLibPath, linePath()}, Problem{msg::PricesNotSaved});
    } catch (const std::exception&) {
        // Nothing was written, and the design and the settings keep their prices: the boxes
        // still hold what was typed.
        return Problem{msg::PricesNotSaved};
    }
    shown_ = now;
    bobbinRead_ = bobbin;
    keep(prices);
    host_.SaveSettings();
    // A code pending is told; else, when the structure's bobbin table is missing, its price
    // went nowhere: say so again. (The opening took the code it left; no step of the report
    // leaves one after it.)
    const Problem pending = takePending(ctx_.LastMessageCode);
    return pending ? pending : Problem{mBobbinMissing};
}

CostReport::LibraryPrices CostReport::libraryPrices(const DesignRecord& d) const {
    const CostForm& f = form_;
    LibraryPrices p;
    const std::string priTable = d.PriLineLib.empty() ? engdata::kDefaultLineTable : d.PriLineLib;
    const std::string secTable = d.SecLineLib.empty() ? engdata::kDefaultLineTable : d.SecLineLib;
    for (int r = 1; r <= 16; ++r) {
        const float dia = boxValue(f.Text1[r]);
        const double price = Val(f.Text3[r]);
        if (dia > 0 && price > 0)
            p.wires[static_cast<size_t>(r)] = WirePrice{r <= 4 ? priTable : secTable, dia, price};
    }
    p.size = Trim(d.CoreSpec);
    for (size_t i = 0; i < std::size(kSysIronItems); ++i) p.sysIron[i] = d.*kSysIronItems[i].value;
    p.bobbinTable = mBobbinTable;
    p.stack = d.StackThick;
    p.bobbin = d.BobbinPrice;
    return p;
}

// Writes the prices into the wire library and the core library as one transaction: the wire
// library is attached to the core library's connection, both write locks are taken before
// anything is written, and one commit makes every write or none. A write or a commit that
// either library refuses leaves both as they were (the failure is thrown to the caller); so
// does a save that is killed before its commit ends. Only the values that differ from what
// the report showed are written, each into its own record: the wire of its table and
// diameter, the core size's SysIron record, the bobbin record the report read. That bobbin is
// found as the table finds a bobbin read (size, stack, figures and price as read; of identical
// twins, the marked), wherever it stands now: another program may have moved the mark or the
// records since. When no record is
// that bobbin, or a bobbin of the design is marked where the report read none, nothing is written
// (StoredTableChanged, after the rollback); when more than one record is the one a price goes to,
// nothing either (RecordNotOne). A wire or core size the table does not hold gets no price.
std::optional<engdata::BobbinEntry> CostReport::savePrices(const LibraryPrices& now) {
    std::optional<engdata::BobbinEntry> bobbin = bobbinRead_;
    const LibraryPrices& was = shown_;
    const int busyTimeoutMs = ctx_.LibraryBusyTimeoutMs;
    const bool shield = ctx_.Design.StaticShield != 0;

    db::Database core = db::Database::open(mLibPath, busyTimeoutMs);
    core.attach(linePath(), kWiresAlias);
    db::inTransaction(core, [&] {
        // Each table goes through the one save of the libraries: only the cells that change are
        // written, and the table, read back, must stand by its rule.
        std::map<std::string, std::vector<size_t>> wireRows;  // by table, the rows to write
        for (size_t r = 1; r <= 16; ++r) {
            const std::optional<WirePrice>& wire = now.wires[r];
            if (!wire || wire == was.wires[r]) continue;  // nothing to write, or left as shown
            wireRows[wire->table].push_back(r);
        }
        for (const auto& [table, rows] : wireRows) {
            const auto wires = engdata::wireTable(table, engdata::WireCells::Price, kWiresAlias);
            db::saveRows(core, wires, [&](const std::vector<engdata::WireRow>& stored) {
                db::TableAfter<engdata::WireRow> after = db::asStored(stored);
                // The price goes to the wire of its diameter, as the table finds it.
                for (size_t r : rows) {
                    engdata::WireRow wanted;
                    wanted.v[engdata::kWireDia] = now.wires[r]->dia;
                    if (const auto at = wires.find(after.rows, wanted))
                        after.rows[*at].v[engdata::kWirePrice] = CSng(now.wires[r]->price);
                }
                return after;
            });
        }
        const bool sameSize = now.size == was.size;
        std::vector<size_t> costs;  // the SysIron values to write
        for (size_t i = 0; i < std::size(kSysIronItems); ++i) {
            if (kSysIronItems[i].row == kShieldRow && !shield) continue;
            if (!sameSize || now.sysIron[i] != was.sysIron[i]) costs.push_back(i);
        }
        if (!costs.empty()) {
            const auto cores = engdata::sysIronTable();
            db::saveRows(core, cores, [&](const std::vector<engdata::SysIronRecord>& stored) {
                db::TableAfter<engdata::SysIronRecord> after = db::asStored(stored);
                // The record of the core size, as the table finds it.
                engdata::SysIronRecord wanted;
                wanted.figures.sizeName = now.size;
                if (const auto at = cores.find(after.rows, wanted))
                    for (size_t i : costs) after.rows[*at].money[i] = db::Value(now.sysIron[i].toDouble());
                return after;
            });
        }
        const bool sameBobbin = sameSize && now.bobbinTable == was.bobbinTable && now.stack == was.stack &&
                                now.bobbin == was.bobbin;
        if (mBobbinMissing.number() == 0 && !sameBobbin) {  // else no table, or left as shown
            if (!bobbin) {
                // The report showed the design's own price, no record's: a bobbin marked since
                // is not one the user priced.
                if (readDesignBobbin(core, true)) throw db::StoredTableChanged(now.bobbinTable);
            } else {
                const auto bobbins =
                    engdata::bobbinTable(core, now.bobbinTable, ctx_.Design.BobbinStruc == 1);
                db::saveRows(core, bobbins, [&](const std::vector<engdata::BobbinEntry>& stored) {
                    db::TableAfter<engdata::BobbinEntry> after = db::asStored(stored);
                    // The bobbin the report read, wherever it stands now, as the table finds it.
                    const auto at = bobbins.find(after.rows, *bobbin);
                    if (!at) throw db::StoredTableChanged(now.bobbinTable);
                    after.rows[*at].price = now.bobbin.toDouble();
                    return after;
                });
                bobbin->price = now.bobbin.toDouble();
            }
        }
    });
    core.close();
    return bobbin;
}

}  // namespace kolvar::orders
