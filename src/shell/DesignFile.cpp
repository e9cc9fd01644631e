#include "shell/DesignFile.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "base/Record.h"
#include "record/DesignFields.h"
#include "record/RecordImage.h"
#include "shell/SettingsFile.h"

namespace kolvar {

std::string encodeDesign(const DesignRecord& record) {
    RecordWriter w;
    ImageWriter v{w};
    visitDesignFields(record, v);
    return w.bytes();
}

bool decodeDesign(std::string_view bytes, DesignRecord& record) {
    RecordReader r(bytes);
    ImageReader v{r};
    DesignRecord fresh;
    visitDesignFields(fresh, v);
    if (!r.ok()) return false;
    record = std::move(fresh);
    return true;
}

namespace {

// Gives every Single and Date of the record that is not a finite number the value 0, except
// the reserved fields, whose bytes are kept. Counts what it changed.
struct NonFiniteToZero {
    int changed = 0;

    static bool reserved(const char* name) { return std::string_view(name).starts_with("Reserved"); }
    template <class T>
    void zero(T& v) {
        if (std::isfinite(v)) return;
        v = 0;
        ++changed;
    }
    void field(const char* name, float& v) {
        if (!reserved(name)) zero(v);
    }
    void field(const char* name, double& v) {
        if (!reserved(name)) zero(v);
    }
    void field(const char*, Array1<float>& a) {
        for (int i = a.lower(); i <= a.upper(); ++i) zero(a(i));
    }
    void field(const char*, Array2<float>& a) {
        for (int i = a.lower1(); i <= a.upper1(); ++i)
            for (int j = a.lower2(); j <= a.upper2(); ++j) zero(a(i, j));
    }
    template <class T>
    void field(const char*, T&) {}
    template <class T>
    void fixed(const char*, T&, size_t) {}
    void rawText(const char*, std::string&) {}
    void rawFixed(const char*, std::string&, size_t) {}
};

bool within(double v, double lo, double hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

// OLE dates of the years 100 to 9999, the range a date box can show.
constexpr double kFirstDate = -657434;
constexpr double kLastDate = 2958465;

}  // namespace

bool repairDesignValues(DesignRecord& d, const SettingsRecord& s, const Array1<float>& isoScheme) {
    bool changed = takeSettingsForOutOfRange(d, s);

    bool schemeDamaged = false;
    for (int i = 1; i <= 18; ++i) schemeDamaged = schemeDamaged || !within(d.IsoThick(i), 0, kMaxIsoLayerMm);
    if (schemeDamaged) {
        for (int i = 1; i <= 18; ++i)
            d.IsoThick(i) = i >= isoScheme.lower() && i <= isoScheme.upper() ? isoScheme(i) : 0.0f;
        changed = true;
    }
    auto zeroOutside = [&changed](float& v, double lo, double hi) {
        if (within(v, lo, hi)) return;
        v = 0;
        changed = true;
    };
    for (float* build : {&d.PriIsoBuild, &d.SecIsoBuild, &d.PriStepBuild, &d.SecStepBuild, &d.ShieldData(0),
                         &d.ShieldData(1)})
        zeroOutside(*build, 0, 1000);
    // Save stores the setting here, so only a record never saved holds 0: it takes the
    // setting without a word.
    if (!within(d.OverloadPct, 100, 115)) {
        changed = changed || d.OverloadPct != 0;
        d.OverloadPct = s.OverVolt;
    }
    zeroOutside(d.PriDensity, 0, HUGE_VALF);
    zeroOutside(d.SecDensity, 0, HUGE_VALF);
    // The output power is a design's result, the sum of the secondaries' volt-amperes: more than
    // the twelve windings at their largest values give is no result of the program.
    zeroOutside(d.OutPower, 0, kMostOutPower);
    // The flags no setting stands for: -1 or 0; anything else is none (0), as in a new design.
    for (int16_t* flag : {&d.OtherLimits, &d.MarkView}) {
        if (*flag == 0 || *flag == -1) continue;
        *flag = 0;
        changed = true;
    }
    if (!within(d.FinishDate, kFirstDate, kLastDate)) {
        d.FinishDate = 0;
        changed = true;
    }

    NonFiniteToZero rest;
    visitDesignFields(d, rest);
    return changed || rest.changed > 0;
}

FileSave writeDesignFile(const std::string& path, const DesignRecord& record) {
    return saveFile(path, encodeDesign(record));
}

size_t maxDesignImageBytes() {
    static const size_t bound = [] {
        DesignRecord any;
        ImageBound b;
        visitDesignFields(any, b);
        return b.bytes;
    }();
    return bound;
}

DesignFileRead openDesignFile(const std::string& path, DesignRecord& record) {
    // Only a regular file is read: nothing there, a folder or a named pipe is no design.
    if (pathKind(path) != PathKind::Regular) return DesignFileRead::NotADesign;
    std::string bytes;
    switch (readFileWithin(path, bytes, maxDesignImageBytes())) {
        case FileRead::Ok:
            break;
        case FileRead::TooLarge:
            return DesignFileRead::TooLarge;
        case FileRead::Unreadable:
            return DesignFileRead::Unreadable;
    }
    return decodeDesign(bytes, record) ? DesignFileRead::Ok : DesignFileRead::NotADesign;
}

}  // namespace kolvar
