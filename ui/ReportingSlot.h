#pragma once

#include "QuorvelApplication.h"

#include <utility>

// Wraps an event handler for connect(): whatever it throws is caught here,
// inside the slot, and handed to the application's error handler, so no
// exception unwinds through Qt's widget code (built without exception tables:
// the signal's remaining work, such as a button's clicked(), would be lost).
// QuorvelApplication::notify stays the last net for event handlers.
//
//     connect(field, &NumericField::leave, this, reportingErrors(this, [this] { Calculate(); }));
template <typename Handler>
auto reportingErrors(QObject* sender, Handler handler)
{
    return [sender, handler = std::move(handler)](auto&&... args) {
        runReportingErrors(sender, [&] { handler(std::forward<decltype(args)>(args)...); });
    };
}
