#include "shell/CommandGuard.h"

#include <exception>
#include <iostream>

#include "base/Fault.h"
#include "shell/MessageCatalog.h"

namespace kolvar {

namespace {

void tell(MessageBoxSeam& box, const char* kind, const char* what) {
    std::clog << "Kolvar: a command was ended by " << kind << ": " << what << std::endl;
    int pending = msg::CommandFault;
    KolvarModule::ShowMessage(box, msg::CommandFault, pending);
}

}  // namespace

bool runCommandGuarded(MessageBoxSeam& box, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const RuntimeFault& fault) {
        tell(box, "a run-time fault", fault.what());
    } catch (const std::exception& e) {
        tell(box, "an exception", e.what());
    }
    return false;
}

}  // namespace kolvar
