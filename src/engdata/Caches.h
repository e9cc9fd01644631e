// The engineering caches: tables loaded from the libraries and the core reference files, and
// the built-in grade table. They live in the AppContext; each table keeps its row count in an
// element of row 0 and counts its rows from 1. A load replaces a table as a whole: it builds
// the new table aside and swaps it in only when every record was read, so a failed load
// leaves the previous contents.
//
// A fresh EngCaches holds every table with row 0 only and a count of 0, so a reader can always
// take the count without a fault. IsoLibThick always spans 0..18.
#pragma once

#include <cstdint>
#include <string>

#include "base/Table.h"

namespace kolvar {

struct EngCaches {
    // ---- Core-size list (from EI.dat / EIF.dat / GEB.dat) ----
    int32_t CoreRefCount = 0;         // n, 0..2000
    Array1<int32_t> CoreRefID;        // 0..n; (0) = n, (k) = RefID of record k
    Array1<std::string> CoreRefSpec;  // 0..n; (k) = RefSpec of record k, (0) empty
    // 0..n by 0..27; row k: 1 RefThick, 2 RefInduc, 3 RefSpare1, 5 RefPower,
    // 6 RefRegulation, 9 RefWidthy, 10 RefWidthf, 11 RefPackThick, 12 RefLd; rest 0.
    Array2<float> CoreRefData;

    // ---- Core table (SysIron of the family's core library) ----
    Array1<std::string> IronSpecID;  // 0..n; SpecID trimmed
    // 0..n by 0..8; row i: 1..6 = a..f (mm), 7 = Alph, 8 = PriceI; (0, 1) = n.
    Array2<float> IronData;

    // ---- Bobbin table (chosen runs of the family's bobbin table) ----
    Array1<int32_t> BobbinID;          // 0..c; (0) = c, (k) = ID
    Array1<std::string> BobbinSpecID;  // 0..c; SpecID as stored (not trimmed)
    // 0..c by 0..7; row k: 1 IronThick, 2 = 0, 3 primary width, 4 secondary width
    // (after the coil-position swap), 5 PackThick, 6 Ld, 7 Price; (0, 0) = c.
    Array2<float> BobbinData;
    // Flags are -1 (set) or 0, as in the records; test them with != 0.
    Array1<int16_t> BobbinSelected;  // 0..c; Selected
    Array1<int16_t> BobbinSPSelect;  // 0..c; SPSelect: the chosen bobbin, first of its run

    // ---- Grade table (built in) ----
    Array1<std::string> GradeName;  // 0..5; 1..5 the grade names
    // 0..5 by 0..5; (0, 0) = number of grades; row i: 1 stacking factor, 2 density (g/cm3),
    // 3 typical Ps (W/kg), 4 maximum Ps (W/kg), 5 flux-density limit (T).
    Array2<float> GradeData;

    // ---- Wire tables (LineLib.mdb) ----
    // 0..n by 0..5; row r: 1 LineDia, 2 LineDiaMax, 3 Resistance, 4 Mass, 5 Price; (0, 5) = n.
    Array2<float> PriLineData;
    Array2<float> SecLineData;

    // ---- Insulation layers (IsoMLib.mdb) ----
    Array1<float> IsoLibThick;  // 0..18; (i) = LayerNumb * Thick of layer record i, mm

    EngCaches()
        : CoreRefID(0, 0),
          CoreRefSpec(0, 0),
          CoreRefData(0, 0, 0, 27),
          IronSpecID(0, 0),
          IronData(0, 0, 0, 8),
          BobbinID(0, 0),
          BobbinSpecID(0, 0),
          BobbinData(0, 0, 0, 7),
          BobbinSelected(0, 0),
          BobbinSPSelect(0, 0),
          GradeName(0, 5),
          GradeData(0, 5, 0, 5),
          PriLineData(0, 0, 0, 5),
          SecLineData(0, 0, 0, 5),
          IsoLibThick(0, 18) {}

    friend bool operator==(const EngCaches&, const EngCaches&) = default;
};

}  // namespace kolvar
