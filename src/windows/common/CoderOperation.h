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
#include <vector>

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

// One list of a command made of several lists (the whole-configuration walk): the runner asks
// its size when it starts, runs it through RunList (LastError is not reset: each item sets it)
// and, when a stop before it leaves it out, names it through SayListNotRun.
struct ListPart {
    std::function<int()> count;
    std::function<void(int)> item;
    ListOptions options;  // the names, what the list does with them and the pause after items
    // Whether it runs after an earlier list of its feature stopped (never after a cancel): the
    // next page of a send, the PSN plan after the pages, the TMC messages after the system item.
    bool runsAfterStop = false;
    // A list that is one of a family (a page of names): the family's name for its lists and this
    // list's place in it. Lists of one family left out in a row are named as one ("Page 2 to
    // 9 were not read and show what they held."); a list of no family is named by its items.
    record::ItemNames family{};
    int inFamily = 0;
};

// A feature of such a command: its name ("RT", as the features a stop left out are named),
// whether it was chosen, and its lists, made when it starts (so their sizes are those of then).
struct ListFeature {
    const char* name;
    bool chosen;
    std::function<std::vector<ListPart>()> lists;
};

// Runs the chosen features in their order, each list through RunList, inside one report with
// the link's errors: a feature starts only while LastError is 0 (the first one whatever it is),
// a list stopped by an item's failure says where it stopped and what it did not reach, the
// lists of its feature it left out and, at the end, the features it left out ("PIN, PI and EON
// were not read and show what they held."). A cancel ends everything and names nothing. True
// when LastError is 0 at the end.
bool RunFeatures(const std::vector<ListFeature>& features, ListWork work);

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

// Runs `pass` over and over, as many passes as `passes` makes of the burst count (read once, at
// the start), until one leaves LastError non-zero; the stop is said with the pass and the passes
// not sent ("The burst stopped in pass 1 of 4; passes 2 to 4 were not sent."), in the message of
// the failure. True when every pass ended without error.
bool RunPasses(BurstPasses passes, const std::function<void()>& pass);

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
