#include "engdata/BobbinSel.h"

#include <map>

#include "base/Fault.h"
#include "base/Text.h"
#include "db/Database.h"
#include "engdata/AppContext.h"
#include "engdata/CoreData.h"
#include "engdata/DbRead.h"
#include "engdata/LibraryPaths.h"
#include "shell/MessageIds.h"

namespace kolvar::engdata {

namespace {

// 1301 / 1302 for a GEB core with a two-section or drawer bobbin, which has no table.
int gebStructureCode(const DesignRecord& d) {
    if (d.CoreFamily == 3 && d.BobbinStruc == 2) return msg::BobbinTwoSectionIncomplete;
    if (d.CoreFamily == 3 && d.BobbinStruc == 3) return msg::BobbinDrawerIncomplete;
    return 0;
}

BobbinEntry readEntry(const db::Recordset& rs) {
    BobbinEntry b;
    b.id = static_cast<int64_t>(readDouble(rs, "ID"));
    b.sizeName = readText(rs, "SpecID");
    b.stack = readSingle(rs, "IronThick");
    b.widthy = readSingle(rs, "PackWidthy");
    b.widthf = readSingle(rs, "PackWidthf");
    b.thick = readSingle(rs, "PackThick");
    b.ld = readSingle(rs, "Ld");
    b.price = Currency::fromDouble(readDouble(rs, "Price"));
    b.selected = readFlagOrFalse(rs, "Selected");
    b.chosen = readFlagOrFalse(rs, "SPSelect");
    return b;
}

// The sizes and flags of a record (the ID is the record's own and is not written).
void writeContent(db::Recordset& rs, const BobbinEntry& b) {
    rs.set("SpecID", db::Value(b.sizeName));
    rs.set("IronThick", db::Value(static_cast<double>(b.stack)));
    rs.set("PackWidthy", db::Value(static_cast<double>(b.widthy)));
    rs.set("PackWidthf", db::Value(static_cast<double>(b.widthf)));
    rs.set("PackThick", db::Value(static_cast<double>(b.thick)));
    rs.set("Ld", db::Value(static_cast<double>(b.ld)));
    rs.set("Price", db::Value(b.price.toDouble()));
    rs.set("Selected", db::Value(b.selected ? -1 : 0));
    rs.set("SPSelect", db::Value(b.chosen ? -1 : 0));
}

// Where a new bobbin of this size and stack goes: before the first record of the size whose
// stack is not less; else after the last record of the size; for a size the table lacks,
// before the first record of a larger size; else at the end.
size_t insertionPoint(const std::vector<BobbinEntry>& all, const std::string& sizeName, float stack) {
    size_t afterSize = all.size();
    bool sizeSeen = false;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].sizeName == sizeName) {
            if (all[i].stack >= stack) return i;
            sizeSeen = true;
            afterSize = i + 1;
        }
    }
    if (sizeSeen) return afterSize;
    for (size_t i = 0; i < all.size(); ++i)
        if (mdlData::CompareSize(all[i].sizeName, sizeName) > 0) return i;
    return all.size();
}

void addBobbin(db::Recordset& rs, std::vector<BobbinEntry> all, const BobbinEntry& add) {
    const size_t p = insertionPoint(all, add.sizeName, add.stack);
    BobbinEntry entry = add;
    entry.chosen = true;
    entry.selected = p < all.size() ? all[p].selected : false;
    all.insert(all.begin() + static_cast<long>(p), entry);
    // Only the first of the run of this size and stack keeps the mark.
    bool inRun = false;
    for (size_t i = 0; i < all.size(); ++i) {
        const bool same = all[i].sizeName == add.sizeName && all[i].stack == add.stack;
        if (same && inRun) all[i].chosen = false;
        if (same) inRun = true;
        if (!same && inRun) break;
    }
    // Records p .. n-1 take the shifted contents in place; the last goes into a new record.
    const size_t n = all.size() - 1;
    if (p < n) {
        rs.MoveFirst();
        rs.Move(static_cast<long>(p));
        for (size_t i = p; i < n; ++i) {
            rs.Edit();
            writeContent(rs, all[i]);
            rs.Update();
            rs.MoveNext();
        }
    }
    rs.AddNew();
    writeContent(rs, all[n]);
    rs.Update();
}

void writeBack(db::Recordset& rs, const std::vector<BobbinEntry>& listed) {
    std::map<int64_t, const BobbinEntry*> byId;
    for (const BobbinEntry& b : listed)
        if (b.id != 0) byId[b.id] = &b;
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    while (!rs.EOF_()) {
        const auto it = byId.find(static_cast<int64_t>(readDouble(rs, "ID")));
        if (it != byId.end()) {
            const BobbinEntry& b = *it->second;
            rs.Edit();
            rs.set("PackWidthy", db::Value(static_cast<double>(b.widthy)));
            rs.set("PackWidthf", db::Value(static_cast<double>(b.widthf)));
            rs.set("PackThick", db::Value(static_cast<double>(b.thick)));
            rs.set("Ld", db::Value(static_cast<double>(b.ld)));
            rs.set("Price", db::Value(b.price.toDouble()));
            rs.set("Selected", db::Value(-1));
            rs.set("SPSelect", db::Value(b.chosen ? -1 : 0));
            rs.Update();
        }
        rs.MoveNext();
    }
}

}  // namespace

std::string bobbinPriceText(double price) {
    if (price <= 0) return "0";
    const std::string t = StrD(price);
    return price < 1 ? "0" + t : t;
}

void takeBobbinIntoDesign(AppContext& ctx, const BobbinEntry& b) {
    DesignRecord& d = ctx.Design;
    const int struc = d.BobbinStruc;
    const float wf = struc == 1 ? b.widthy : b.widthf;
    const bool swap = struc != 1 && d.CoilSwap != 0;
    d.PriWidth = swap ? wf : b.widthy;
    d.SecWidth = swap ? b.widthy : wf;
    d.BuildLimit = b.thick;
    d.BobbinPerim = b.ld;
    d.BobbinPrice = b.price;
}

std::vector<BobbinEntry> listBobbins(AppContext& ctx) {
    std::vector<BobbinEntry> rows;
    const DesignRecord& d = ctx.Design;
    if (const int code = gebStructureCode(d)) {
        ctx.LastMessageCode = code;
        return rows;
    }
    const std::string table = bobbinTableName(d.CoreFamily, d.BobbinStruc);
    const std::string lib = ironLibName(d.CoreFamily);
    if (table.empty() || lib.empty()) return rows;
    const auto path = libFilePath(ctx, withMdbExtension(lib));
    if (!path) return rows;
    try {
        db::Database dbase = db::Database::open(*path);
        db::Recordset rs = dbase.openTable(table);
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            while (!rs.EOF_()) {
                if (readText(rs, "SpecID") == d.CoreSpec && readSingle(rs, "IronThick") == d.StackThick) {
                    rows.push_back(readEntry(rs));
                    takeBobbinIntoDesign(ctx, rows.back());
                }
                rs.MoveNext();
            }
        }
    } catch (const db::DbError&) {
    } catch (const RuntimeFault&) {
    }
    return rows;
}

bool typedBobbinRefused(int code) {
    return code == msg::BobbinDataInvalid || code == msg::StackNotPositive;
}

int storeBobbin(AppContext& ctx, std::vector<BobbinEntry>& listed, size_t row, const BobbinEntry& typed) {
    DesignRecord& d = ctx.Design;
    takeBobbinIntoDesign(ctx, typed);
    if (typed.widthy <= 0 || typed.widthf <= 0 || typed.thick <= 0 || typed.ld <= 0) {
        ctx.LastMessageCode = msg::BobbinDataInvalid;
        return msg::BobbinDataInvalid;
    }
    // A bobbin of no stack thickness is no bobbin: the core loader would call the whole
    // table damaged.
    if (!(d.StackThick > 0)) {
        ctx.LastMessageCode = msg::StackNotPositive;
        return msg::StackNotPositive;
    }
    // The list: the mark moves to the chosen row, which shows the typed bobbin.
    for (BobbinEntry& b : listed) b.chosen = false;
    if (row < listed.size()) {
        BobbinEntry& b = listed[row];
        b.sizeName = d.CoreSpec;
        b.stack = d.StackThick;
        b.widthy = typed.widthy;
        b.widthf = typed.widthf;
        b.thick = typed.thick;
        b.ld = typed.ld;
        b.price = typed.price;
        b.chosen = true;
    }
    if (const int code = gebStructureCode(d)) {
        ctx.LastMessageCode = code;
        return code;
    }
    const std::string table = bobbinTableName(d.CoreFamily, d.BobbinStruc);
    const auto path = libFilePath(ctx, withMdbExtension(ironLibName(d.CoreFamily)));
    if (table.empty() || !path) {
        ctx.LastMessageCode = msg::BobbinNotWritten;
        return msg::BobbinNotWritten;
    }
    try {
        db::Database dbase = db::Database::open(*path);
        db::Recordset rs = dbase.openTable(table);
        db::inTransaction(dbase, [&] {
            if (row >= listed.size()) {
                std::vector<BobbinEntry> all;
                if (rs.RecordCount() > 0) {
                    rs.MoveFirst();
                    for (; !rs.EOF_(); rs.MoveNext()) all.push_back(readEntry(rs));
                }
                BobbinEntry add = typed;
                add.sizeName = d.CoreSpec;
                add.stack = d.StackThick;
                addBobbin(rs, std::move(all), add);
            } else {
                writeBack(rs, listed);
            }
        });
    } catch (const db::DbError&) {
        ctx.LastMessageCode = msg::BobbinNotWritten;
        return msg::BobbinNotWritten;
    } catch (const RuntimeFault&) {
        ctx.LastMessageCode = msg::BobbinNotWritten;
        return msg::BobbinNotWritten;
    }
    return 0;
}

}  // namespace kolvar::engdata
