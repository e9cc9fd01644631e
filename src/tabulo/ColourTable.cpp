#include "tabulo/ColourTable.h"

#include <algorithm>
#include <cmath>

#include "base/Fault.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "db/Database.h"
#include "tabulo/PositionalSave.h"

namespace kolvar::tabulo {

namespace {

constexpr const char* kBackFields[3] = {"Red", "Green", "Blue"};
constexpr const char* kForeFields[3] = {"mRed", "mGreen", "mBlue"};

int32_t readWhole(const db::Recordset& rs, const char* field) {
    return CLng(rs.get(field).toDouble());
}

}  // namespace

std::vector<ColourRow> loadColours(const std::string& workLibPath) {
    db::Database database = db::Database::open(workLibPath);
    db::Recordset rs = database.openTable("Color");
    rs.MoveLast();
    const long n = rs.RecordCount();
    rs.MoveFirst();
    std::vector<ColourRow> rows;
    for (long k = 1; k <= n; ++k) {
        ColourRow r;
        r.recNo = static_cast<int32_t>(k);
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

void saveColours(const std::string& workLibPath, const ColourRows& rows) {
    db::Database database = db::Database::open(workLibPath);
    positionalSave(database, "Color", rows.count(), [&](db::Recordset& rs, int row) {
        const ColourRow& r = rows[row];
        rs.set("Name", db::Value(Trim(r.name)));
        for (int c = 0; c < 3; ++c) {
            rs.set(kBackFields[c], db::Value(r.back[static_cast<size_t>(c)]));
            rs.set(kForeFields[c], db::Value(r.fore[static_cast<size_t>(c)]));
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
