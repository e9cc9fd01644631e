// The settings a design reads, in one structure made by one function. The engine, and the
// engineering laws it calls (material, core data), read the settings through it alone and
// never the settings record itself (the test engine_settings.read_through_one_structure fails
// on a source of theirs that names it), so a setting a design starts to read is a member here,
// and what a design is made for (designInputs, engdata/DesignChange.h) counts it by
// construction. Beside the settings it holds the one other choice a design reads outside the
// design record: whether the insulation thicknesses come from the library or the design file.
#pragma once

#include <cstdint>
#include <optional>

namespace kolvar {

struct AppContext;
struct SettingsRecord;

struct EngineSettings {
    int16_t PriCombSel = 0;     // primaries 1 and 2 combined (-1) or independent (0)
    int32_t SheetSel = 0;       // lamination kind: 1 black, 2 white
    int16_t HeatModel = 0;      // -1 ideal, 0 working
    int16_t AutoTrans = 0;      // autotransformer design (flag)
    int32_t WindSkill = 0;      // 1 beginner .. 5 machine winding
    int32_t MatDataSel = 0;     // magnetic data: 0 built-in grade table, 1 user values
    int32_t PsClass = 0;        // iron-loss class: 0 empirical, 1 typical, 2 maximum
    float UserPs = 0;           // user material: W/kg at its reference
    float UserPsRef = 0;        // 0 1.5T/50Hz, 1 1.7T/50Hz, 2 1.5T/60Hz, 3 1.7T/60Hz
    float UserDensity = 0;      // g/cm3
    float UserStackFactor = 0;  //
    int32_t OverloadSel = 0;    // 0 off, 1 on, 2 from the design file
    float OverVolt = 0;         // overload range in %
    int32_t RegulSel = 0;       // regulation source: 0 system, 1 user, 2 design file
    int32_t FluxSel = 0;        // flux-density source: 0 system, 1 user, 2 design file
    float RegulMargin = 0;      // automatic design's regulation margin (%)
    float RiseMargin = 0;       // automatic design's rise margin (K)
    int32_t LineSaveOff = 0;    // enamelled-wire saving: 0 on, 1 off
    bool IsoDataSys = true;     // insulation thicknesses from the library (else the design file's)
    // Read by a design, but shaping none of its figures (designSettingsShaping clears them):
    int16_t LineDiaLock = 0;   // the interactive designs read the diameters from the simulation
                               // grid; the diameters themselves are inputs of the record
    int32_t MarkLabelSel = 0;  // the lead-out figure's labels and dots, taken into the record
    int32_t MarkSizeSel = 0;

    friend bool operator==(const EngineSettings&, const EngineSettings&) = default;
};

// The settings a design reads, from the settings record and the context: while a design command
// holds them (HeldEngineSettings), as they stood when it began.
EngineSettings engineSettings(const SettingsRecord& s, bool isoDataSys);
EngineSettings engineSettings(const AppContext& ctx);

// Holds the settings a design reads for one design command: made once as the command begins, so
// that the command's loops (the candidates, the wire economy, the coil) read them without making
// them again, and followed by the command's own writes below: its two writes and what the
// user-material dialog it opens returns. Nothing else writes them while a command runs. The hold
// ends with the command.
class HeldEngineSettings {
public:
    explicit HeldEngineSettings(AppContext& ctx);
    ~HeldEngineSettings();
    HeldEngineSettings(const HeldEngineSettings&) = delete;
    HeldEngineSettings& operator=(const HeldEngineSettings&) = delete;

private:
    AppContext& ctx_;
    std::optional<EngineSettings> outer_;
};

// What of them shapes a design's figures: the settings with the members that shape none of
// them (the diameter lock, the lead-out figure's choices) cleared.
EngineSettings designSettingsShaping(EngineSettings s);

// The two writes a design makes into the settings: an overload taken "from the design file" (2)
// becomes the design file's choice and range, and a range outside 100..115 % becomes 110 %.
void takeDesignOverload(AppContext& ctx);
void repairOverloadRange(AppContext& ctx);

// The steel figures the user-material dialog of a design command left in the settings (those
// typed and accepted, or those it put back when cancelled): the settings held for the command take
// them, so that the design reads, and what its results are made for records, what the dialog
// returned.
void takeDialogMaterial(AppContext& ctx);

}  // namespace kolvar
