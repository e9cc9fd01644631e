/*
 * Writes and reads the fixed 52-byte slots of core reference files. encodeCoreRefFile joins the
 * slots that encodeCoreRefRecord builds, and decodeCoreRefRecord turns one slot back into a
 * record.
 */
#include "engdata/CoreRefRecord.h"

#include <cmath>

#include "base/Gbk.h"
#include "base/Record.h"

namespace kolvar {

std::string encodeCoreRefRecord(const CoreRefRecord& rec) {
    // The name is cut to at most six bytes so the slot always fits: 4 + 2 + 6 + 40 bytes of
    // numbers is 52.
    const std::string name = toGbk(cutToGbkBytes(rec.RefSpec, CoreRefRecord::MaxSpecBytes));
    RecordWriter w;
    w.writeInt32(rec.RefID);
    w.writeInt16(static_cast<int16_t>(name.size()));
    w.writeBytes(name);
    for (float v : {rec.RefThick, rec.RefInduc, rec.RefSpare1, rec.RefSpare2, rec.RefPower, rec.RefRegulation,
                    rec.RefWidthy, rec.RefWidthf, rec.RefPackThick, rec.RefLd})
        w.writeSingle(v);
    std::string out = w.bytes();
    // Zero padding fills the slot, e.g. a 4-byte name gives 50 bytes plus 2 zero bytes.
    out.resize(CoreRefRecord::SlotSize, '\0');
    return out;
}

std::string encodeCoreRefFile(const std::vector<CoreRefRecord>& recs) {
    std::string out;
    out.reserve(recs.size() * CoreRefRecord::SlotSize);
    for (const auto& r : recs) out += encodeCoreRefRecord(r);
    return out;
}

bool decodeCoreRefRecord(std::string_view slot, CoreRefRecord& out) {
    if (slot.size() != CoreRefRecord::SlotSize) return false;
    RecordReader r(slot);
    CoreRefRecord rec;
    int16_t len16 = 0;
    if (!r.readInt32(rec.RefID) || !r.readInt16(len16)) return false;
    // A negative stored length such as -1 becomes 65535 here, so the six-byte check refuses it.
    const auto len = static_cast<uint16_t>(len16);  // stored unsigned
    if (len > CoreRefRecord::MaxSpecBytes) return false;
    std::string raw;
    if (!r.readBytes(raw, len)) return false;
    // A name that does not survive the round trip through code page 936 was not valid there.
    std::string name = fromGbk(raw);
    if (toGbk(name) != raw) return false;
    rec.RefSpec = std::move(name);
    float* fields[] = {&rec.RefThick,      &rec.RefInduc,  &rec.RefSpare1, &rec.RefSpare2,    &rec.RefPower,
                       &rec.RefRegulation, &rec.RefWidthy, &rec.RefWidthf, &rec.RefPackThick, &rec.RefLd};
    for (float* f : fields)
        if (!r.readSingle(*f) || !std::isfinite(*f)) return false;
    // out is set only here, so every failed decode leaves the caller's record as it was.
    out = std::move(rec);
    return true;
}

}  // namespace kolvar
