#include "engdata/CoreData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Record.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/AppContext.h"
#include "engdata/CoreRefRecord.h"
#include "engdata/DbRead.h"
#include "engdata/EngDataHost.h"
#include "engdata/EngineSettings.h"
#include "engdata/LibraryChecks.h"
#include "engdata/LibraryPaths.h"
#include "engdata/Material.h"
#include "engdata/TableSaves.h"
#include "shell/MessageIds.h"

namespace kolvar::mdlData {

namespace {

// The most sizes a core reference file gives the list.
constexpr size_t kMaxCoreRefSlots = 2000;

// UTF-16 code units of a UTF-8 text: the units the size names are compared by.
std::u16string utf16Units(std::string_view utf8) {
    std::u16string out;
    for (char32_t cp : toCodePoints(utf8)) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// The six built-in core sizes.
struct BuiltinCore {
    const char* name;
    double a, b, c, d, e, f;
    double ldBase, refStack;
    double heatWork, heatIdeal;
};

constexpr BuiltinCore kBuiltin[] = {
    {"EI28", 28, 21, 17, 8, 20, 4, 40.4, 8, 0.00145, 0.0014},
    {"EI30", 30, 20, 15, 10, 20, 5, 48.8, 10, 0.0014, 0.00138},
    {"EI35", 35, 24.5, 19.5, 9.6, 25, 5, 48, 9.6, 0.00137, 0.00135},
    {"EI38", 38.4, 25.6, 19.2, 12.8, 25.6, 6.4, 60.8, 12.8, 0.00134, 0.00132},
    {"GE10", 36, 24.5, 18, 10, 23, 6.5, 50, 10, 0.00135, 0.00135},
    {"GE12", 44, 30, 22, 12, 28, 8, 58, 12, 0.0013, 0.0013},
};

const BuiltinCore* findBuiltin(std::string_view name) {
    for (const auto& b : kBuiltin)
        if (name == b.name) return &b;
    return nullptr;
}

void setHeatCoef(AppContext& ctx, bool ideal) {
    const BuiltinCore* b = findBuiltin(ctx.Design.CoreSpec);
    if (!b) {
        ctx.LastMessageCode = msg::HeatCoefficientMissing;
        return;
    }
    ctx.Design.HeatCoef = CSng(ideal ? b->heatIdeal : b->heatWork);
}

// The bobbin-section message of a structure (1 one section, 2 two sections, 3 drawer).
int bobbinCode(int struc) {
    constexpr int kCodes[] = {msg::BobbinOneSectionIncomplete, msg::BobbinTwoSectionIncomplete,
                              msg::BobbinDrawerIncomplete};
    return kCodes[struc - 1];
}

}  // namespace

int32_t CompareSize(std::string_view a, std::string_view b) {
    const std::u16string ua = utf16Units(a), ub = utf16Units(b);
    if (ua.size() != ub.size()) return ua.size() > ub.size() ? 1 : -1;
    if (ua == ub) return 0;
    return ua > ub ? 1 : -1;
}

// ---------------------------------------------------------------------------------------
// Core-size list

void LoadSizeDat(AppContext& ctx) {
    const int family = ctx.Design.CoreFamily;
    const std::string fileName = engdata::coreRefFileName(family);
    if (fileName.empty()) return;
    const std::string path = ctx.Dirs.DataDir + fileName;
    // The list holds at most kMaxCoreRefSlots sizes: only their bytes are read, whatever the
    // file's length.
    std::string bytes;
    if (!readFileHead(path, bytes, kMaxCoreRefSlots * CoreRefRecord::SlotSize)) {
        // Missing, or there and not readable: each told by its own cause.
        switch (pathKind(path)) {
            case PathKind::Missing:
                ctx.LastMessageCode = engdata::missingCoreRefCode(family);
                break;
            case PathKind::Regular:
                engdata::setPending(ctx, msg::LibraryUnreadable, engdata::fileDetail("Data", path));
                break;
            default:
                engdata::setPending(ctx, msg::LibraryNotAFile, engdata::fileDetail("Data", path));
                break;
        }
        return;
    }

    // A file that holds no record, or ends inside one, lost what it should hold: damage, told by
    // the file's name as a damaged slot is, and the list stays as it was. Without it an automatic
    // design would find no candidate core and say so, as if no core could carry the power.
    const size_t broken = bytes.size() % CoreRefRecord::SlotSize;
    if (bytes.empty() || broken != 0) {
        const std::string what = bytes.empty()
                                     ? "文件是空的，没有一条记录"
                                     : "第 " + std::to_string(bytes.size() / CoreRefRecord::SlotSize + 1) +
                                           " 行：只有 " + std::to_string(broken) + " 字节，不足一条记录的 " +
                                           std::to_string(CoreRefRecord::SlotSize) + " 字节";
        engdata::setPending(ctx, msg::LibraryDamaged, engdata::fileDetail("Data", path) + "，" + what);
        return;
    }
    const int n =
        static_cast<int>(std::min<size_t>(bytes.size() / CoreRefRecord::SlotSize, kMaxCoreRefSlots));
    Array1<int32_t> ids(0, n);
    Array1<std::string> sizeNames(0, n);
    Array2<float> data(0, n, 0, 27);
    std::vector<CoreRefRecord> records;
    for (int k = 1; k <= n; ++k) {
        CoreRefRecord rec;
        const std::string_view slot(bytes.data() + static_cast<size_t>(k - 1) * CoreRefRecord::SlotSize,
                                    CoreRefRecord::SlotSize);
        if (!decodeCoreRefRecord(slot, rec)) {
            engdata::setPending(ctx, msg::LibraryDamaged, engdata::fileDetail("Data", path));
            return;
        }
        ids(k) = rec.RefID;
        sizeNames(k) = rec.RefSpec;
        data(k, 1) = rec.RefThick;
        data(k, 2) = rec.RefInduc;
        data(k, 3) = rec.RefSpare1;
        data(k, 5) = rec.RefPower;
        data(k, 6) = rec.RefRegulation;
        data(k, 9) = rec.RefWidthy;
        data(k, 10) = rec.RefWidthf;
        data(k, 11) = rec.RefPackThick;
        data(k, 12) = rec.RefLd;
        records.push_back(std::move(rec));
    }
    ids(0) = n;
    // Records that break the core reference files' rule are damage: the list stays as it was.
    if (const auto broken = engdata::checkCoreRefRecords(records)) {
        engdata::setPending(ctx, msg::LibraryDamaged,
                            engdata::fileDetail("Data", path) + "，" + engdata::ruleBreakText(*broken));
        return;
    }

    auto& c = ctx.Caches;
    c.CoreRefCount = n;
    c.CoreRefID = std::move(ids);
    c.CoreRefSpec = std::move(sizeNames);
    c.CoreRefData = std::move(data);
}

bool FamilyCoreDataLoaded(AppContext& ctx) {
    const EngCaches& c = ctx.Caches;
    if (c.CoreRefCount >= 1 && c.IronData(0, 1) >= 1) return true;
    ctx.LastMessageCode = 0;
    for (auto load : {&LoadSizeDat, &LoadSysIron, &LoadBobbinLib}) {
        load(ctx);
        if (ctx.LastMessageCode != 0) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Core table and built-in cores

void LoadSysIron(AppContext& ctx) {
    const int family = ctx.Design.CoreFamily;
    const std::string libName = engdata::ironLibName(family);
    if (libName.empty()) return;
    ctx.Design.IronLib = libName;
    const auto path = engdata::usableIronLibrary(ctx, engdata::missingIronLibCode(family));
    if (!path) return;

    // Read and judged as every writer of the table judges it (sysIronTable): a record the core
    // tables' rule refuses is damaged like one with a missing field.
    const db::LibraryTable<engdata::SysIronRecord> table = engdata::sysIronTable();
    std::vector<engdata::SysIronRecord> records;
    const bool read = engdata::readLibrary(ctx, *path, table.name(), [&] {
        db::Database dbase = db::Database::open(*path, ctx.LibraryBusyTimeoutMs);
        records = table.read(dbase);
        dbase.close();
    });
    if (!read) return;
    if (const auto broken = engdata::checkSysIron(records)) {
        engdata::setPending(ctx, msg::LibraryDamaged, engdata::ruleDetail(*path, "SysIron", *broken));
        return;
    }
    struct Row {
        std::string sizeName;
        float v[8];
    };
    std::vector<Row> rows;
    for (const engdata::SysIronRecord& r : records) {
        const engdata::CoreRecord& f = r.figures;
        rows.push_back({f.sizeName, {f.a, f.b, f.c, f.d, f.e, f.f, f.alph, f.price}});
    }

    const int n = static_cast<int>(rows.size());
    Array1<std::string> ids(0, n);
    Array2<float> data(0, n, 0, 8);
    data(0, 1) = static_cast<float>(n);
    for (int i = 1; i <= n; ++i) {
        ids(i) = rows[static_cast<size_t>(i - 1)].sizeName;
        for (int j = 1; j <= 8; ++j) data(i, j) = rows[static_cast<size_t>(i - 1)].v[j - 1];
    }
    ctx.Caches.IronSpecID = std::move(ids);
    ctx.Caches.IronData = std::move(data);
}

int32_t SetBuiltinIron(AppContext& ctx, std::string_view sizeName) {
    const BuiltinCore* b = findBuiltin(sizeName);
    if (!b) return 0;
    DesignRecord& d = ctx.Design;
    d.DimA = CSng(b->a);
    d.DimB = CSng(b->b);
    d.DimC = CSng(b->c);
    d.DimD = CSng(b->d);
    d.DimE = CSng(b->e);
    d.DimF = CSng(b->f);
    if (d.BobbinPerim == 0)
        d.BobbinPerim = CSng(b->ldBase + 2.0 * (static_cast<double>(d.StackThick) - b->refStack));
    if (engineSettings(ctx).HeatModel != 0)
        SetHeatCoefIdeal(ctx);
    else
        SetHeatCoefWork(ctx);
    return 1;
}

bool BuiltinLamination(std::string_view sizeName, float& c, float& d, float& e) {
    const BuiltinCore* b = findBuiltin(sizeName);
    if (!b) return false;
    c = CSng(b->c);
    d = CSng(b->d);
    e = CSng(b->e);
    return true;
}

void SetHeatCoefWork(AppContext& ctx) {
    setHeatCoef(ctx, false);
}
void SetHeatCoefIdeal(AppContext& ctx) {
    setHeatCoef(ctx, true);
}

// ---------------------------------------------------------------------------------------
// Bobbin table

namespace {

// The bobbin table `table` of the core library at `path`, read and judged through its type: by the
// reader and the rule every writer of the table uses, on the windows of the core records of the
// same library as they stand. A value the reader cannot take, or a table that breaks the rule, is
// damage: nothing, with 1315 pending naming the table, and the row and what is wrong with it. A
// table read and judged sound is kept (AppContext::Readings) and taken from there until anything
// changes its file; what is returned stands until the next reading.
const std::vector<engdata::BobbinEntry>* readBobbinTable(AppContext& ctx, const std::string& path,
                                                         const std::string& table, bool oneSection) {
    if (const auto* kept = ctx.Readings.bobbinTable(path, table, oneSection)) return kept;
    std::vector<engdata::BobbinEntry> entries;
    engdata::RuleResult broken;
    std::optional<engdata::TableReadings::Reading> reading;
    const bool read = engdata::readLibrary(ctx, path, table, [&] {
        reading.emplace(ctx.Readings.begin(path, db::Database::open(path, ctx.LibraryBusyTimeoutMs)));
        db::Database& dbase = reading->database;
        const db::LibraryTable<engdata::BobbinEntry> bobbins = engdata::bobbinTable(dbase, table, oneSection);
        entries = bobbins.read(dbase);
        broken = bobbins.judge(entries);
    });
    if (!read) return nullptr;
    if (broken) {
        engdata::setPending(ctx, msg::LibraryDamaged, engdata::ruleDetail(path, table, *broken));
        return nullptr;
    }
    return &ctx.Readings.keepBobbinTable(path, table, oneSection, std::move(*reading), std::move(entries));
}

// The bobbin of a core size and stack: the first record of them that carries the mark.
const engdata::BobbinEntry* markedBobbin(const std::vector<engdata::BobbinEntry>& entries,
                                         const std::string& sizeName, float stack) {
    for (const engdata::BobbinEntry& b : entries)
        if (b.sizeName == sizeName && b.stack == stack && b.chosen) return &b;
    return nullptr;
}

}  // namespace

void LoadBobbinLib(AppContext& ctx) {
    const DesignRecord& d = ctx.Design;
    const int family = d.CoreFamily;
    const auto path = engdata::usableIronLibrary(ctx, engdata::missingIronLibCode(family));
    if (!path) return;
    if (family == 3 && (d.BobbinStruc == 2 || d.BobbinStruc == 3))
        ctx.LastMessageCode = bobbinCode(d.BobbinStruc);
    if (ctx.LastMessageCode > 0) return;
    const std::string table = engdata::bobbinTableName(family, d.BobbinStruc);
    if (table.empty()) {
        ctx.LastMessageCode = msg::LibraryDamaged;
        return;
    }
    const bool swap = d.CoilSwap != 0 && (d.BobbinStruc == 2 || d.BobbinStruc == 3);
    const bool oneSection = d.BobbinStruc == 1;

    struct Row {
        int32_t id = 0;
        std::string sizeName;
        float v[8] = {};  // columns 0..7 of BobbinData
        bool selected = false;
        bool spSelect = false;
    };
    const auto entries = readBobbinTable(ctx, *path, table, oneSection);
    if (!entries) return;  // the whole table is refused and the caches stay as they were
    std::vector<Row> rows;
    for (const engdata::BobbinEntry& b : *entries) {
        Row r;
        r.id = b.id;
        r.sizeName = b.sizeName;
        r.v[1] = b.stack;
        const float wy = b.widthy;
        const float wf = oneSection ? wy : b.widthf;
        r.v[3] = swap ? wf : wy;
        r.v[4] = swap ? wy : wf;
        r.v[5] = b.thick;
        r.v[6] = b.ld;
        r.v[7] = CSng(b.price);
        r.selected = b.selected;
        r.spSelect = b.chosen;
        rows.push_back(std::move(r));
    }

    // Runs (consecutive records of one size and stack) with a chosen bobbin only. The record that
    // carries the mark (the first of them, should a table carry two) is the run's bobbin, as
    // the design's bobbin lookup takes it: it goes first of its run, marked, and the run's
    // other records follow it unmarked in stored order, each keeping its own values.
    std::vector<const Row*> kept;
    std::vector<bool> keptMark;
    for (size_t start = 0; start < rows.size();) {
        size_t end = start + 1;
        while (end < rows.size() && rows[end].sizeName == rows[start].sizeName &&
               rows[end].v[1] == rows[start].v[1])
            ++end;
        size_t chosen = start;
        while (chosen < end && !rows[chosen].spSelect) ++chosen;
        if (chosen < end) {
            kept.push_back(&rows[chosen]);
            keptMark.push_back(true);
            for (size_t i = start; i < end; ++i) {
                if (i == chosen) continue;
                kept.push_back(&rows[i]);
                keptMark.push_back(false);
            }
        }
        start = end;
    }

    const int c = static_cast<int>(kept.size());
    Array1<int32_t> ids(0, c);
    Array1<std::string> sizeNames(0, c);
    Array2<float> data(0, c, 0, 7);
    Array1<int16_t> selected(0, c), spSelect(0, c);
    for (int k = 1; k <= c; ++k) {
        const Row& r = *kept[static_cast<size_t>(k - 1)];
        ids(k) = r.id;
        sizeNames(k) = r.sizeName;
        for (int j = 1; j <= 7; ++j) data(k, j) = r.v[j];
        selected(k) = r.selected ? -1 : 0;
        spSelect(k) = keptMark[static_cast<size_t>(k - 1)] ? -1 : 0;
    }
    ids(0) = c;
    data(0, 0) = static_cast<float>(c);

    auto& cache = ctx.Caches;
    cache.BobbinID = std::move(ids);
    cache.BobbinSpecID = std::move(sizeNames);
    cache.BobbinData = std::move(data);
    cache.BobbinSelected = std::move(selected);
    cache.BobbinSPSelect = std::move(spSelect);
}

std::optional<engdata::BobbinEntry> BobbinInTable(AppContext& ctx) {
    const DesignRecord& d = ctx.Design;
    const std::string name = Trim(d.CoreSpec);
    const std::string table = engdata::bobbinTableName(d.CoreFamily, d.BobbinStruc);
    if (name.empty() || !(d.StackThick > 0) || table.empty()) return std::nullopt;
    const int code = ctx.LastMessageCode;
    PendingDetail detail = ctx.LastMessageDetail;
    std::optional<engdata::BobbinEntry> found;
    if (const auto path = engdata::usableIronLibrary(ctx, msg::LibraryDamaged))
        if (const auto entries = readBobbinTable(ctx, *path, table, d.BobbinStruc == 1))
            if (const engdata::BobbinEntry* b = markedBobbin(*entries, name, d.StackThick)) found = *b;
    ctx.LastMessageCode = code;
    ctx.LastMessageDetail = std::move(detail);
    return found;
}

// ---------------------------------------------------------------------------------------
// Core and bobbin data of the design

IronDataOutcome GetIronData(AppContext& ctx) {
    DesignRecord& d = ctx.Design;
    const std::string name = Trim(d.CoreSpec);

    if (SetBuiltinIron(ctx, name) != 1) {
        const auto& ids = ctx.Caches.IronSpecID;
        const auto& data = ctx.Caches.IronData;
        const int n = std::min(static_cast<int>(CLng(data(0, 1))), ids.upper());
        int found = 0;
        for (int i = 1; i <= n; ++i)
            if (ids(i) == name) {
                found = i;
                break;
            }
        if (found == 0) {
            ctx.LastMessageCode = msg::CoreSizeNotInLibrary;
            return IronDataOutcome::Stop;
        }
        float* dims[7] = {&d.DimA, &d.DimB, &d.DimC, &d.DimD, &d.DimE, &d.DimF, &d.HeatCoef};
        bool zero = false;
        for (int j = 0; j < 7; ++j) {
            *dims[j] = data(found, j + 1);
            if (*dims[j] == 0) zero = true;
        }
        if (zero) {
            ctx.LastMessageCode = msg::CoreDataIncomplete;
            return IronDataOutcome::Stop;
        }
    }

    d.PriWidth = 0;
    d.SecWidth = 0;
    d.BuildLimit = 0;

    const int missing = engdata::missingIronLibCode(d.CoreFamily);
    const auto path = engdata::usableIronLibrary(ctx, missing != 0 ? missing : msg::LibraryDamaged);
    if (!path) return IronDataOutcome::Stop;
    const int struc = d.BobbinStruc;
    if (d.CoreFamily == 3 && (struc == 2 || struc == 3)) {
        ctx.LastMessageCode = bobbinCode(struc);
        return IronDataOutcome::Stop;  // no bobbin table for it: the dialog cannot help
    }
    const std::string table = engdata::bobbinTableName(d.CoreFamily, struc);
    if (table.empty()) {
        ctx.LastMessageCode = msg::LibraryDamaged;
        return IronDataOutcome::Stop;
    }

    // The design's bobbin is the first record of its size and stack that carries the mark, read as
    // every reader of the table reads it.
    const auto entries = readBobbinTable(ctx, *path, table, struc == 1);
    if (!entries) return IronDataOutcome::Stop;
    if (const engdata::BobbinEntry* b = markedBobbin(*entries, name, d.StackThick))
        engdata::takeBobbinIntoDesign(ctx, *b);

    bool complete = d.PriWidth != 0 && d.BuildLimit != 0 && d.BobbinPerim != 0;
    if (struc != 1) complete = complete && d.SecWidth != 0;
    // A bobbin whose figures are all there but cannot be a bobbin on this core is damaged: it
    // never reaches the design (an empty figure is the bobbin dialog's to fill).
    const bool swapped = struc != 1 && d.CoilSwap != 0;
    const engdata::BobbinFigures figures{d.StackThick, swapped ? d.SecWidth : d.PriWidth,
                                         swapped ? d.PriWidth : d.SecWidth, d.BuildLimit, d.BobbinPerim};
    const auto fault = complete ? engdata::bobbinFault(figures, d.BobbinPrice.toDouble(), struc == 1,
                                                       engdata::windowOf(d.DimC, d.DimD, d.DimE))
                                : std::nullopt;
    if (fault) {
        d.PriWidth = 0;
        d.SecWidth = 0;
        d.BuildLimit = 0;
        engdata::setPending(ctx, msg::LibraryDamaged,
                            engdata::tableDetail(*path, table) + "，规格 " + name + "、叠厚 " +
                                PlainDecimal(d.StackThick) + " 的骨架：" + *fault);
        return IronDataOutcome::Stop;
    }
    int bobbinMissing = 0;
    if (!complete && struc >= 1 && struc <= 3) {
        bobbinMissing = bobbinCode(struc);
        ctx.LastMessageCode = bobbinMissing;
    }

    GetMaterialData(ctx);

    if (ctx.LastMessageCode == 0) return IronDataOutcome::Complete;
    if (bobbinMissing != 0 && ctx.LastMessageCode == bobbinMissing) return IronDataOutcome::BobbinIncomplete;
    return IronDataOutcome::Stop;
}

IronDataOutcome GetIronData(AppContext& ctx, EngDataHost& host) {
    IronDataOutcome out = GetIronData(ctx);
    if (out != IronDataOutcome::BobbinIncomplete) return out;
    const int bobbinMissing = ctx.LastMessageCode;
    host.openBobbinDialog(ctx);
    const DesignRecord& d = ctx.Design;
    if (d.PriWidth > 0 && d.SecWidth > 0 && d.BuildLimit > 0 && d.BobbinPerim > 0) {
        ctx.LastMessageCode = 0;
        return IronDataOutcome::Complete;
    }
    // Still no usable bobbin (the dialog was cancelled, or the host refused it and its message
    // cleared the code): the design must not go on with zero bobbin sizes.
    if (ctx.LastMessageCode == 0) ctx.LastMessageCode = bobbinMissing;
    return IronDataOutcome::BobbinIncomplete;
}

}  // namespace kolvar::mdlData
