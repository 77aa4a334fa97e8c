#pragma once
#include "platform/EventPump.h"

// Qt's event loop behind the pump: pump() runs pending events and returns; waitFor() sleeps
// until an event arrives or its time is up. The time is kept by a timer of the system with
// nanosecond resolution (not a millisecond Qt timer), so a pause ends within a fraction of a
// millisecond of its deadline, and no tick wakes the program while it waits.
class QtEventPump : public EventPump {
public:
    void pump() override;
    void waitFor(double seconds) override;
};
