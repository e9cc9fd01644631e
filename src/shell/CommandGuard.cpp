#include "shell/CommandGuard.h"

#include <iostream>

#include "base/Fault.h"
#include "shell/MessageCatalog.h"
#include "shell/MessageIds.h"

namespace kolvar {

bool runCommandGuarded(MessageBoxSeam& box, const std::function<void()>& command) {
    return runTrapped(command, [&box](const std::string& what) {
        std::clog << "Kolvar: a command was ended by a fault: " << what << std::endl;
        int pending = msg::CommandFault;
        KolvarModule::ShowMessage(box, msg::CommandFault, pending);
    });
}

}  // namespace kolvar
