/*
 * Gives a new design record its blank fixed texts: each lead number, lead mark and shield-material
 * cell, and each reserved fixed text, is filled with blanks to its byte width.
 */
#include "record/DesignRecord.h"

namespace kolvar {

DesignRecord::DesignRecord() {
    const std::string leadNo(kLeadNoBytes, ' ');
    const std::string leadMark(kLeadMarkBytes, ' ');
    PriLeadNo.fill(leadNo);
    PriLeadMark.fill(leadMark);
    ShieldLeadNo.fill(leadNo);
    ShieldLeadMark.fill(leadMark);
    ShieldMatl.fill(std::string(kShieldMatlBytes, ' '));
    SecLeadNo.fill(leadNo);
    SecLeadMark.fill(leadMark);
    ReservedText50.assign(50, ' ');
    ReservedText10A.assign(10, ' ');
    ReservedText10B.assign(10, ' ');
    ReservedText10C.assign(10, ' ');
}

}  // namespace kolvar
