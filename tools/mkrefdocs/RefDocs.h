// The reference documents of the "资料" menu, written from the shipped libraries so that
// they always show the numbers Kolvar designs with: the core size table (IronSize.html),
// the enamelled-wire gauge comparison (LineSpComp.html) and the maximum winding tension of
// round copper enamelled wire (LineTension.html).
#pragma once

#include <string>
#include <vector>

namespace kolvar::refdocs {

// One core size of a family's core table, as the core loader reads it (Single values).
struct CoreSize {
    std::string sizeName;  // SpecID, blanks trimmed
    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    std::vector<float> stacks;  // stack thicknesses the bobbin tables offer, ascending, distinct
};

struct CoreFamily {
    std::string file;    // "EIIronLib.mdb"
    std::string title;   // heading text
    std::string anchor;  // id of its section
    std::vector<CoreSize> sizes;
};

// One wire of a wire table (Single values as the wire loader reads them).
struct Wire {
    float number = 0;      // gauge number (AWG, SWG), 0 for metric tables
    float dia = 0;         // bare diameter, mm
    float diaMax = 0;      // maximum overall diameter, mm
    float resistance = 0;  // ohm per km at 20 degC
    float mass = 0;        // kg per km
};

struct WireTable {
    std::string name;  // table name in LineLib.mdb
    std::string title;
    bool gauged = false;  // has a gauge number
    bool copper = false;  // solid copper conductor
    std::vector<Wire> wires;
};

// Reads the three core libraries and LineLib.mdb of a library folder. Throws
// std::runtime_error naming the file or table that could not be read.
std::vector<CoreFamily> readCoreFamilies(const std::string& libDir);
std::vector<WireTable> readWireTables(const std::string& libDir);

// Density of the core steel that the weight column uses (g/cm3) and its grade name.
struct SteelDensity {
    std::string grade;
    double density = 0;
};
SteelDensity defaultSteelDensity();

// A library number as the documents print it: the program's general form of a Single with
// a zero before the point (0.35 -> "0.35", 12.5 -> "12.5").
std::string numberText(float v);

// Mean magnetic path (cm) of a lamination, as the core calculation takes it.
double meanPathCm(const CoreSize& s);

// Maximum winding tension of round copper wire: the bare cross-section times this stress.
inline constexpr double kMaxTensionStress = 68.95;  // N/mm2 (10,000 psi)

std::string ironSizeHtml(const std::vector<CoreFamily>& families, const SteelDensity& steel,
                         const std::string& sketchFile);
std::string lineCompareHtml(const std::vector<WireTable>& tables);
std::string lineTensionHtml(const std::vector<WireTable>& tables);

// Writes the three documents into helpDir (the sketch picture is the caller's). Throws
// std::runtime_error on a failed write.
void writeDocuments(const std::string& libDir, const std::string& helpDir, const std::string& sketchFile);

}  // namespace kolvar::refdocs
