#pragma once
// How every window runs an exchange with the coder, written once:
//  - the coder-operation bracket: the window disables itself; a send or burst in Satellite mode
//    before any coder address was sent shows "Before send Address" and sends nothing; otherwise
//    the progress window stands over the window while the work runs and is then hidden, allowed
//    to close and unloaded; the window enables itself again and becomes the active window;
//  - the list runner ("All" commands) and the burst runner (passes over a list), which stop at
//    the first item that leaves LastError non-zero (an error or a cancel);
//  - the read and burst buttons enabled by the link mode.
#include <functional>
#include <initializer_list>
#include <string>

#include "records/RecordBase.h"

class QWidget;

// A send whose progress window shows before the address test (SendOverProgress) refuses the same
// way, with "Before send Address" standing over the progress window.
enum class CoderOp { Read, Send, Burst, SendOverProgress };

// Runs `work` inside the bracket over `window`. Returns false when the Satellite address rule
// refused the command, or when a box of the window holds an entry it refused (RefusedEntry.h),
// or - for a send or burst - when the row being edited in the grid that has the window's focus
// is refused by its row check (UnboundGrid.h); nothing was run then. The bracket shows no
// message of its own.
bool RunCoderOperation(QWidget* window, CoderOp op, const std::function<void()>& work);

// True while a bracket runs (a window must not close meanwhile).
bool CoderOperationRunning();

// What a list command does with its items: the message of a list that stops says what the items
// it did not reach were not given.
enum class ListWork { Read, Send };

// What a list command does between items, as each window states it.
struct ListOptions {
    bool resetLastError = true;     // LastError = 0 before the first item
    bool pumpAfterItem = false;     // let the event loop run after each item that left no error
    double pauseAfterItem = 0.0;    // then pause this long (Delay), the last item included
    // How the items are named (the record's ItemName). A named list that stops at an item's
    // failure says, in the same message as the failure, where it stopped and which items it did
    // not reach; a list without names says only the failure.
    record::ItemNames names{};
    ListWork work = ListWork::Send;
};

// The options with the items' names and what the list does with them.
ListOptions Named(ListOptions options, const record::ItemNames& names, ListWork work);

// Calls item(i) for i = 0 .. count - 1 (count taken once, by the caller, at the start) and
// stops right after the first item that leaves LastError non-zero. True when every item ran
// without error. A named list gathers the link's errors of its items and its own line on where
// it stopped ("The read stopped at RT 03; RT 04 to 19 were not read and show what they held.")
// into one message (the report of the coder-operation bracket around it, or its own). A cancel
// says nothing: the operator stopped it.
bool RunList(int count, const std::function<void(int)>& item, const ListOptions& options = {});

// A list that a stop before it left out whole, said in the message of that stop ("TDC channel
// 01 to 31 were not read and show what they held."). Nothing for an empty list or a cancel.
void SayListNotRun(int count, const ListOptions& options);

// The number of passes of a burst command: the burst count, or one more.
enum class BurstPasses { BurstCount, BurstCountPlusOne };

// Repeats RunList over the whole list; the burst count is read once, at the start. An error in
// any pass ends all passes; a named list then says the pass and the passes not sent as well.
// `afterPass(pass)` runs after every pass that ended without error.
// LastError is reset once, before the first pass, when options.resetLastError is set.
bool RunBurst(BurstPasses passes, int count, const std::function<void(int)>& item,
              const ListOptions& options = {}, const std::function<void(int)>& afterPass = {});
// The same with an explicit burst count (tests, and callers that read it themselves).
bool RunBurstWithCount(int burstCount, BurstPasses passes, int count, const std::function<void(int)>& item,
                       const ListOptions& options = {}, const std::function<void(int)>& afterPass = {});

// Read buttons enabled exactly when the link mode is not Satellite, burst buttons exactly when
// it is.
void EnableByLinkMode(std::initializer_list<QWidget*> readButtons, std::initializer_list<QWidget*> burstButtons);

// Enables a window again and makes it the active window (the step after every re-enabling).
void EnableAndActivate(QWidget* window);

// How the bracket shows and ends the progress window: ShowProgress and CloseProgress of the
// progress window by default; a caller may replace them.
struct ProgressWindowHooks {
    std::function<void(QWidget* owner)> show;  // modeless, owned by the window, usable while
                                               // the owner is disabled
    std::function<void()> hideAndUnload;       // hide, SerialFormMayClose = True, unload
};
ProgressWindowHooks& TheProgressWindowHooks();
