#pragma once
// Test doubles for the platform services, installed into ThePlatform() for one test.
//  - FakeClock: time moves only when told (or when the pump turns).
//  - FakePump: every turn advances the clock by `step` and runs whatever is due: scheduled
//    actions (a coder answering after some fake time, a cancel pressed, ...) and per-turn hooks.
//  - RecordingDialogs: remembers every message box (what the box shows) and beep instead of
//    showing them.
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

class FakeClock : public Clock {
public:
    double t = 1000.0;
    DateTime wall{2026, 12, 12, 10, 30, 0};
    double seconds() override { return t; }
    DateTime now() override { return wall; }
};

class FakePump : public EventPump {
public:
    explicit FakePump(FakeClock& clock) : clock_(clock) {}
    void pump() override;

    // Runs `action` on the first turn at which the clock reads at least `at`.
    void at(double at, std::function<void()> action);
    // Runs `action` after `delay` fake seconds from now.
    void after(double delay, std::function<void()> action) { at(clock_.t + delay, std::move(action)); }
    // Called on every turn, after the scheduled actions.
    std::vector<std::function<void()>> everyTurn;

    double step = 0.001;  // fake seconds per turn
    long turns = 0;

private:
    struct Due {
        double at;
        std::function<void()> action;
    };
    FakeClock& clock_;
    std::vector<Due> due_;
};

struct ShownMessage {
    std::string text, title;
    MessageIcon icon;
    std::string details;  // behind the box's details button ("" for none)
    bool question = false;  // a Yes / No question (Dialogs::question)
};

class RecordingDialogs : public Dialogs {
public:
    std::vector<ShownMessage> messages;
    int beeps = 0;
    // Runs inside messageBox, e.g. to check state while the box is "open".
    std::function<void(const ShownMessage&)> onMessage;
    // A question is remembered among the messages and answered with `answerYes`.
    bool answerYes = false;
    void beep() override { ++beeps; }

protected:
    // Remembers the box the message gets on a screen of any height: its text and its details.
    void show(const BoxMessage& message) override;
    bool ask(const BoxMessage& message) override;
};

// Installs the fakes into ThePlatform() for its lifetime, with folders in a fresh temporary
// directory (removed afterwards), and restores the previous services on destruction. Meanwhile an
// exchange that the link refuses because another one is waiting fails the running test
// (OnNestedExchange).
class FakePlatform {
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakeClock clock;
    FakePump pump{clock};
    RecordingDialogs dialogs;
    Folders folders;
    std::string dir;  // the temporary directory (the data folder is dir + "/data")

private:
    Platform saved_;
    std::function<void()> savedNestedExchange_;
};

// File permissions hold for this process as they hold for the owner of the files it made: a
// process of root keeps its user but loses, while this lives, the privileges that pass every
// permission check (to read, write or enter anything, to change any file's mode or give it to
// another user). It needs nothing opened to another user, so it works in a temporary folder that
// only its owner may enter; a file "of another user" is one given to that user (chown) before.
// A process of another user changes nothing.
class WithoutFilePrivileges {
public:
    WithoutFilePrivileges();
    ~WithoutFilePrivileges();
    WithoutFilePrivileges(const WithoutFilePrivileges&) = delete;
    WithoutFilePrivileges& operator=(const WithoutFilePrivileges&) = delete;

private:
    bool dropped_ = false;
};
