#pragma once
// The platform services the model reaches. The program installs the Qt-backed ones at start;
// tests install fakes (a clock they advance, a scripted coder, a message recorder).
#include <memory>
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/Folders.h"

struct Platform {
    Clock* clock = nullptr;
    EventPump* pump = nullptr;
    Dialogs* dialogs = nullptr;
    Folders* folders = nullptr;
};

// The installed services; every member is set before the model runs.
Platform& ThePlatform();

// Shorthands used all over the model.
inline double NowSeconds() { return ThePlatform().clock->seconds(); }
inline void DoEvents() { ThePlatform().pump->pump(); }
// One turn of a wait that ends when the clock passes `deadline`: handles pending events, or
// sleeps until the next event or the deadline when there are none.
inline void WaitForEventsUntil(double deadline) { ThePlatform().pump->waitFor(deadline - NowSeconds()); }
