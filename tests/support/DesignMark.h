// The design marked changed the way a command does it: a design watch that sees what the screen
// shows change. For tests that start from a changed design.
#pragma once

#include <string>

#include "engdata/DesignChange.h"

namespace kolvar::test {

inline void markDesignChanged(AppContext& ctx) {
    std::string shown = "before";
    const DesignWatch watch(ctx, [&] { return shown; });
    shown = "after";
    watch.mark(ctx);
}

}  // namespace kolvar::test
