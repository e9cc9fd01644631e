// One record of a core reference file (EI.dat, EIF.dat, GEB.dat): a 52-byte slot, no file
// header. The size name is stored with its byte length in front, so the numbers after it
// move with that length L (0..6):
//
//   0      int32   RefID
//   4      uint16  L, the byte length of RefSpec (code page 936)
//   6      L       RefSpec
//   6+L    single  RefThick       stack thickness of the reference design, mm
//   10+L   single  RefInduc       flux density, T
//   14+L   single  RefSpare1
//   18+L   single  RefSpare2
//   22+L   single  RefPower       output power, W
//   26+L   single  RefRegulation  regulation, %
//   30+L   single  RefWidthy      primary (or whole) winding width, mm
//   34+L   single  RefWidthf      secondary winding width, mm
//   38+L   single  RefPackThick   winding-pack thickness, mm
//   42+L   single  RefLd          outer perimeter of the bobbin, mm
//   46+L   6-L     unused (written as zero bytes)
//
// Used by the core-size list load and by the build tool that writes the shipped files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar {

struct CoreRefRecord {
    static constexpr size_t SlotSize = 52;
    static constexpr size_t MaxSpecBytes = 6;

    int32_t RefID = 0;
    std::string RefSpec;  // UTF-8 in memory
    float RefThick = 0;
    float RefInduc = 0;
    float RefSpare1 = 0;
    float RefSpare2 = 0;
    float RefPower = 0;
    float RefRegulation = 0;
    float RefWidthy = 0;
    float RefWidthf = 0;
    float RefPackThick = 0;
    float RefLd = 0;

    friend bool operator==(const CoreRefRecord&, const CoreRefRecord&) = default;
};

// The 52-byte slot of a record. A size name whose code page 936 image is longer than six
// bytes is cut at a character boundary.
std::string encodeCoreRefRecord(const CoreRefRecord& rec);

// A whole file: the slots one after the other.
std::string encodeCoreRefFile(const std::vector<CoreRefRecord>& recs);

// Decodes one slot. False (out untouched) when the slot is not 52 bytes, when the stored
// length exceeds 6, when the name bytes are not valid code page 936 or when a number is
// not finite.
bool decodeCoreRefRecord(std::string_view slot, CoreRefRecord& out);

}  // namespace kolvar
