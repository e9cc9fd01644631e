#include "tabulo/ColourTable.h"

#include <algorithm>
#include <cmath>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "tabulo/PositionalSave.h"
#include "tabulo/TabuloCatalog.h"

namespace kolvar::tabulo {

namespace {

constexpr const char* kBackFields[3] = {"Red", "Green", "Blue"};
constexpr const char* kForeFields[3] = {"mRed", "mGreen", "mBlue"};

int32_t readWhole(const db::Recordset& rs, const char* field) {
    return CLng(rs.get(field).toDouble());
}

// The records of a colour table in stored order, numbered 1..n.
std::vector<ColourRow> readColours(db::Database& database, const std::string& table) {
    db::Recordset rs = database.openTable(table);
    rs.MoveLast();
    const long n = rs.RecordCount();
    rs.MoveFirst();
    std::vector<ColourRow> rows;
    for (long k = 1; k <= n; ++k) {
        ColourRow r;
        r.recNo = static_cast<int32_t>(k);
        r.origin = static_cast<int>(k);
        r.name = rs.get("Name").textOrEmpty();
        for (int c = 0; c < 3; ++c) {
            r.back[static_cast<size_t>(c)] = readWhole(rs, kBackFields[c]);
            r.fore[static_cast<size_t>(c)] = readWhole(rs, kForeFields[c]);
        }
        rows.push_back(std::move(r));
        rs.MoveNext();
    }
    return rows;
}

}  // namespace

std::vector<ColourRow> loadColours(const std::string& workLibPath) {
    db::Database database = db::Database::open(workLibPath);
    return readColours(database, "Color");
}

db::TableRule<ColourRow> colourTableRule() {
    return [](const std::vector<ColourRow>& rows) {
        for (size_t k = 0; k < rows.size(); ++k)
            if (Trim(rows[k].name).empty())
                return db::rowBreaks(static_cast<int>(k) + 1, ruleText(msg::NoColourName));
        return db::soundRows();
    };
}

void saveColours(const std::string& workLibPath, ColourRows& rows, const std::vector<ColourRow>& loaded) {
    db::TableLayout<ColourRow> layout{"Color",
                                      [](db::Database& d) { return readColours(d, "Color"); },
                                      {{"Name", [](const ColourRow& r) { return db::Value(Trim(r.name)); }}}};
    for (size_t c = 0; c < 3; ++c) {
        layout.cells.push_back({kBackFields[c], [c](const ColourRow& r) { return db::Value(r.back[c]); }});
        layout.cells.push_back({kForeFields[c], [c](const ColourRow& r) { return db::Value(r.fore[c]); }});
    }
    db::Database database = db::Database::open(workLibPath);
    saveRowsByPlace(
        database, layout, colourTableRule(), rows, loaded,
        // A colour is known by its place and its name; the number shown is only its place. The
        // save writes names trimmed, so blanks around a name do not make it another colour.
        [](const ColourRow& a, const ColourRow& b) { return Trim(a.name) == Trim(b.name); },
        [](ColourRow& r, const ColourRow& was, const ColourRow& now) {
            for (size_t c = 0; c < 3; ++c) {
                if (r.back[c] == was.back[c]) r.back[c] = now.back[c];
                if (r.fore[c] == was.fore[c]) r.fore[c] = now.fore[c];
            }
        });
}

std::optional<int32_t> componentOf(std::string_view text) {
    double x = 0;
    try {
        x = Val(text);
    } catch (const RuntimeFault&) {
        return std::nullopt;  // beyond a Double: no component, silently
    }
    const double r = std::nearbyint(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(r);
}

int shownComponent(int32_t c) {
    return std::clamp<int32_t>(c, 0, 255);
}

}  // namespace kolvar::tabulo
