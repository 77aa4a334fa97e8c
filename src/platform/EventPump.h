#pragma once
// "Let the event loop handle pending events".
//  - pump(): runs what is pending and returns at once; loaders and transfers call it between
//    items so the windows stay alive without slowing the work down.
//  - waitTurn(): one turn of a wait for the coder or of a pause: runs what is pending, or sleeps
//    until the next event or a short tick (at most 10 ms) when nothing is, so a 15 s wait does
//    not spin a core.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void pump() = 0;
    virtual void waitTurn() { pump(); }
};
