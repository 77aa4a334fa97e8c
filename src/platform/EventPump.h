#pragma once
// "Let the event loop handle pending events": called on every turn of every wait. The program's
// pump sleeps until the next event or a short tick, so a wait does not spin a core.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void pump() = 0;
};
