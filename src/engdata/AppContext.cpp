#include "engdata/AppContext.h"

namespace kolvar {

void Folders::setProgramDir(const std::string& dir) {
    ProgramDir = dir;
    if (ProgramDir.empty() || ProgramDir.back() != '/') ProgramDir += '/';
    LibDir = ProgramDir + "Lib/";
    DataDir = ProgramDir + "Data/";
    ImageDir = ProgramDir + "Image/";
    HelpDir = ProgramDir + "Help/";
    UserDir = ProgramDir + "User/";
}

}  // namespace kolvar
