#pragma once
#include "platform/EventPump.h"

// Qt's event loop behind the pump: pump() runs pending events and returns; waitTurn() sleeps
// until an event arrives or a short tick ends, so that a 15 s wait for the coder uses almost
// no CPU.
class QtEventPump : public EventPump {
public:
    void pump() override;
    void waitTurn() override;
};
