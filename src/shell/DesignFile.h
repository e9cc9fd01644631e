// Design files (*.Vqd): one DesignRecord image from byte 0, no header, version or check.
// Variable texts are a 2-byte byte count and their code-page-936 bytes; with every variable
// text empty the image is kDesignImageBytes long. Reserved fields, texts included, are
// copied as the file holds them, so a file that is read and saved again keeps their bytes.
#pragma once

#include <string>
#include <string_view>

#include "base/Record.h"
#include "base/Table.h"
#include "record/DesignRecord.h"
#include "record/SettingsRecord.h"

namespace kolvar {

inline constexpr size_t kDesignImageBytes = 4674;

// The longest image a design can have: every variable text at its full 65,535 bytes. Open
// refuses a longer file at once, without reading it.
size_t maxDesignImageBytes();

// The file image of a record. A text whose code-page-936 image exceeds 65,535 bytes is cut at
// a character boundary to fit its count; the design's save refuses such a remark (remarkFits)
// before it writes, so that no file holds a remark cut.
std::string encodeDesign(const DesignRecord& record);

// Reads an image into `record`. The image is decoded into a fresh record first; when the
// bytes end before the record does (or a text count runs past the end) nothing is changed
// and false is returned. Bytes after the record are ignored.
bool decodeDesign(std::string_view bytes, DesignRecord& record);

// Writes the image over the file at `path`, or makes it (saveFile): either the whole new file
// is there or what stood at the path is left as it was, and the result says why.
FileSave writeDesignFile(const std::string& path, const DesignRecord& record);

// What reading a design file found, so that Open tells the user why it cannot open one: a
// design, no regular file at the path or bytes that are no design (NotADesign), a file the user
// may not read or whose reading failed (Unreadable), a file longer than any design (TooLarge).
enum class DesignFileRead { Ok, NotADesign, Unreadable, TooLarge };

// Reads a design file into `record`; anything but Ok leaves `record` untouched. A file shorter
// than its record is NotADesign, one longer than any design (maxDesignImageBytes) TooLarge, read
// not a byte of it.
DesignFileRead openDesignFile(const std::string& path, DesignRecord& record);
// The same, true for Ok.
inline bool readDesignFile(const std::string& path, DesignRecord& record) {
    return openDesignFile(path, record) == DesignFileRead::Ok;
}

// The largest thickness (mm) one entry of an insulation scheme may hold (layer count times
// layer thickness): the shipped schemes hold tenths of a millimetre, and a pair thicker than
// this fills the deepest window of every core table.
inline constexpr float kMaxIsoLayerMm = 10.0f;

// The largest output power (W) a design can compute: twelve secondaries at the largest voltage
// and current a winding row takes (1e6 V, 1e6 A).
inline constexpr double kMostOutPower = 12 * 1e6 * 1e6;

// A design file's record before it becomes the design. Every number that the design commands
// or the sheets read gets a value they can work with, and true is returned when any had to be
// changed:
// - the settings' working copies and the lamination kind, as takeSettingsForOutOfRange;
// - the insulation scheme IsoThick(1..18): when an entry is not a number, negative or over
//   kMaxIsoLayerMm, the whole scheme becomes `isoScheme` (the insulation library's, 1..18);
// - the build sums PriIsoBuild, SecIsoBuild, PriStepBuild, SecStepBuild (mm) and the shield
//   thicknesses ShieldData(0..1) outside 0..1000 become 0, as the build-up restarts them;
// - the overload voltage OverloadPct outside 100..115 % takes SettingsRecord::OverVolt (0, which
//   no saved file holds, without counting as a change);
// - the current densities below 0 become 0 (none given: the design chooses);
// - the output power OutPower outside 0 .. kMostOutPower becomes 0 (no result);
// - the flags OtherLimits and MarkView other than -1 and 0 become 0 (the other flags: above);
// - the finish date outside the years 100..9999 becomes 0 (none);
// - any other Single or Date that is not a finite number becomes 0.
// Reserved fields keep their bytes.
bool repairDesignValues(DesignRecord& design, const SettingsRecord& settings, const Array1<float>& isoScheme);

}  // namespace kolvar
