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

std::vector<ColourRow> loadColours(const std::string& workLibPath) {
    db::Database database = db::Database::open(workLibPath);
    std::vector<ColourRow> rows = engdata::colourTable().read(database);
    if (rows.empty()) throw db::DbError("table Color holds no record");
    return rows;
}

void saveColours(const std::string& workLibPath, ColourRows& rows, const std::vector<ColourRow>& loaded,
                 int busyTimeoutMs) {
    db::Database database = db::Database::open(workLibPath, busyTimeoutMs);
    const auto colours = engdata::colourTable();
    saveRowsByPlace(database, colours, rows, loaded,
                    [&colours](ColourRow& r, const ColourRow& was, const ColourRow& now) {
                        for (size_t c = 0; c < 3; ++c) {
                            db::mergeValue(colours.name(), r.back[c], was.back[c], now.back[c]);
                            db::mergeValue(colours.name(), r.fore[c], was.fore[c], now.fore[c]);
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
