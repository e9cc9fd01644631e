// A window part's events run the way the window's commands do: guarded (runCommandGuarded), so
// that a run-time fault ends the event where it arose, is logged and told (1338), and never
// reaches Qt's event loop; and a handler that returns a Problem has it told once, as the command
// table tells a command's. A part connects each of its signals through connectGuarded and never
// wraps a handler by hand.
#pragma once

#include <QObject>
#include <type_traits>
#include <utility>

#include "shell/CommandGuard.h"
#include "shell/MessageBoxSeam.h"

namespace kolvar::uikit {

// The handler as a guarded event. It is given the signal's arguments when it takes them (all of
// them), none otherwise; it may return nothing or a Problem.
template <class Handler>
auto guarded(MessageBoxSeam& box, Handler handler) {
    return [&box, handler = std::move(handler)](const auto&... args) mutable -> void {
        if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
            runCommandGuarded(box, [&] { return handler(args...); });
        else
            runCommandGuarded(box, [&] { return handler(); });
    };
}

// QObject::connect(sender, signal, receiver, handler), the handler run as a guarded event.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(MessageBoxSeam& box, const Sender* sender, Signal signal,
                                       const QObject* receiver, Handler handler) {
    return QObject::connect(sender, signal, receiver, guarded(box, std::move(handler)));
}

}  // namespace kolvar::uikit
