#pragma once
// "Let the event loop handle pending events".
//  - pump(): runs what is pending and returns at once; loaders and transfers call it between
//    items so the windows stay alive without slowing the work down.
//  - waitFor(seconds): one turn of a wait for the coder, the line or a pause: runs what is
//    pending, or, when nothing is, sleeps until the next event (a byte from the port, a click on
//    Cancel, a key) or until `seconds` have passed, whichever comes first. Nothing else wakes
//    it, so a 15 s wait costs next to no CPU, and a pause ends on its deadline, not on a tick.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void pump() = 0;
    virtual void waitFor(double seconds) {
        (void)seconds;
        pump();
    }
};
