#pragma once
#include "platform/EventPump.h"

// Lets Qt's event loop run pending events, sleeping until an event arrives or a short tick ends,
// so that a 15 s wait for the coder uses almost no CPU.
class QtEventPump : public EventPump {
public:
    void pump() override;
};
