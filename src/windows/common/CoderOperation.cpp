#include "windows/common/CoderOperation.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "link/CommandTable.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "records/ConfigData.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/SerialCommunicationForm.h"
#include "windows/common/UnboundGrid.h"

namespace {
int running = 0;
}

ProgressWindowHooks& TheProgressWindowHooks() {
    static ProgressWindowHooks hooks{[](QWidget* owner) { ShowProgress(owner); }, [] { CloseProgress(); }};
    return hooks;
}

bool CoderOperationRunning() { return running > 0; }

void EnableAndActivate(QWidget* window) {
    if (!window) return;
    window->setEnabled(true);
    if (window->isVisible()) {
        window->activateWindow();
        window->raise();
    }
}

bool RunCoderOperation(QWidget* window, CoderOp op, const std::function<void()>& work) {
    // A box of the window still shows an entry it refused: the stored value is not what the
    // operator sees, so nothing goes to the coder.
    if (!CommandMayRun(window)) return false;
    // A command started without the focus leaving the box being typed in (a shortcut, Return)
    // acts on what the box holds only once the box has taken it, as leaving it would.
    if (!LeaveFocusedEntry(window, false)) return false;
    // A grid row being edited goes through its row check first; a refused row keeps the grid.
    if (op != CoderOp::Read && !CommitFocusedGridRow(window)) return false;
    // A command started while another one runs (only through a hole in the windows' guards) leaves
    // the running command's progress window and active window alone: the link refuses its
    // exchanges with a message, and the running command goes on as before.
    const bool nested = CoderOperationRunning();
    // It may be the running command's own window: that one stays disabled until its command ends.
    const bool wasEnabled = window && window->isEnabled();
    // Disabling the window takes the focus from its control (the button that started the
    // command): it goes back there afterwards, so that the keyboard goes on from where it was.
    const QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;
    ++running;
    if (window) window->setEnabled(false);
    const bool satelliteRefuses = op != CoderOp::Read && TheConfigData && TheConfigData->Satellite() && !AddressSent;
    // A refusal over the progress window needs the window this bracket shows.
    const bool refusesFirst = satelliteRefuses && (op != CoderOp::SendOverProgress || nested);
    if (refusesFirst) {
        ShowBeforeSendAddress();
    } else if (nested) {
        work();
    } else {
        // What the command's reads name (values beyond their fields, characters a field does not
        // take) is gathered over the whole command, a Read All as much as a Read One, and said
        // once, when the progress window has gone.
        std::optional<ReadAsReport> said(std::in_place);
        auto& hooks = TheProgressWindowHooks();
        if (hooks.show) hooks.show(window);
        if (satelliteRefuses)
            ShowBeforeSendAddress();
        else
            work();
        if (hooks.hideAndUnload) {
            hooks.hideAndUnload();
        } else {
            SerialFormMayClose = false;
        }
        said.reset();
    }
    if (nested) {
        if (window) window->setEnabled(wasEnabled);
    } else {
        EnableAndActivate(window);
        if (focus && focus->isVisible() && focus->isEnabled() && window->focusWidget() != focus)
            focus->setFocus(Qt::OtherFocusReason);
    }
    --running;
    return !satelliteRefuses;
}

ListOptions Named(ListOptions options, const record::ItemNames& names, ListWork work) {
    options.names = names;
    options.work = work;
    return options;
}

namespace {

bool IsNamed(const ListOptions& options) { return !options.names.word.empty(); }

// "RT 04 to 19 were not read and show what they held" / "RT 19 was not sent"
std::string NotReached(const ListOptions& options, int from, int to) {
    const bool one = from == to;
    std::string line = options.names.Run(from, to) + (one ? " was not " : " were not ");
    if (options.work == ListWork::Read) return line + (one ? "read and shows what it held" : "read and show what they held");
    return line + "sent";
}

// "passes 3 to 4" / "pass 4" (counted from 1).
std::string Passes(int from, int to) {
    return from == to ? "pass " + std::to_string(from) : "passes " + std::to_string(from) + " to " + std::to_string(to);
}

// Where a named list stopped and what it left out, said in the message of the failure. A burst
// names its pass too; `pass` and `passes` count from 1.
void SayStop(const ListOptions& options, int stoppedAt, int count, bool burst, int pass, int passes) {
    if (!IsNamed(options) || LastError == linkerror::Cancelled) return;
    std::string line = std::string(options.work == ListWork::Read ? "The read" : burst ? "The burst" : "The send") +
                       " stopped at " + options.names(stoppedAt);
    if (burst) line += " in pass " + std::to_string(pass) + " of " + std::to_string(passes);
    const bool itemsLeft = stoppedAt + 1 < count;
    const bool passesLeft = burst && pass < passes;
    if (itemsLeft) {
        line += "; " + NotReached(options, stoppedAt + 1, count - 1);
        if (burst) line += " in that pass";
        if (passesLeft) line += ", and " + Passes(pass + 1, passes) + " not at all";
    } else if (passesLeft) {
        line += "; " + Passes(pass + 1, passes) + (pass + 1 == passes ? " was" : " were") + " not sent";
    } else if (count > 1) {
        line += ", the list's last item";
    }
    ReadAsReport().Line(line + ".");
}

// The items in turn; the index of the item that left an error, or -1 when none did.
int RunItems(int count, const std::function<void(int)>& item, const ListOptions& options) {
    for (int i = 0; i < count; ++i) {
        item(i);
        if (LastError != 0) return i;
        if (options.pumpAfterItem) DoEvents();
        if (options.pauseAfterItem > 0) Delay(options.pauseAfterItem);
    }
    return -1;
}

// A named list's link errors and its stop line go into one report: the bracket's when one is
// open (this one joins it), else its own, shown when the list ends.
struct ListReport {
    explicit ListReport(const ListOptions& options) {
        if (IsNamed(options)) {
            report.emplace();
            join.emplace();
        }
    }
    std::optional<ReadAsReport> report;
    std::optional<SerialErrorsJoinReport> join;  // ends before the report shows
};

}  // namespace

bool RunList(int count, const std::function<void(int)>& item, const ListOptions& options) {
    if (options.resetLastError) LastError = 0;
    const ListReport said(options);
    const int stoppedAt = RunItems(count, item, options);
    if (stoppedAt < 0) return true;
    SayStop(options, stoppedAt, count, false, 1, 1);
    return false;
}

void SayListNotRun(int count, const ListOptions& options) {
    if (!IsNamed(options) || count <= 0 || LastError == linkerror::Cancelled) return;
    std::string line = NotReached(options, 0, count - 1) + ".";
    if (line[0] >= 'a' && line[0] <= 'z') line[0] = char(line[0] - 'a' + 'A');  // "page 2 to 9" opens a line
    ReadAsReport().Line(line);
}

namespace {

// "PIN", "PIN and EON", "PIN, AF and EON".
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// The lists of one feature in turn. After a list stopped, a list that does not run after a stop
// is left out and named, those of one family in a row as one.
void RunParts(const std::vector<ListPart>& parts) {
    bool stopped = false;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (LastError == linkerror::Cancelled) return;
        const ListPart& part = parts[k];
        if (!stopped || part.runsAfterStop) {
            ListOptions options = part.options;
            options.resetLastError = false;
            if (!RunList(part.count(), part.item, options)) stopped = true;
            continue;
        }
        if (part.family.word.empty()) {
            SayListNotRun(part.count(), part.options);
            continue;
        }
        std::size_t last = k;
        while (last + 1 < parts.size() && !parts[last + 1].runsAfterStop && parts[last + 1].family.word == part.family.word)
            ++last;
        const record::ItemNames family{part.family.word, part.family.digits, part.family.first + part.inFamily};
        SayListNotRun(int(last - k + 1), Named({}, family, part.options.work));
        k = last;
    }
}

}  // namespace

bool RunFeatures(const std::vector<ListFeature>& features, ListWork work) {
    // A failure, where it stopped and what it left out are said in one message: the link's
    // errors join this report.
    const ReadAsReport said;
    const SerialErrorsJoinReport joined;
    std::vector<std::string> notRun;
    for (const ListFeature& feature : features) {
        if (!feature.chosen) continue;
        if (LastError == 0) {
            RunParts(feature.lists());
        } else if (LastError != linkerror::Cancelled) {
            notRun.emplace_back(feature.name);
        }
    }
    if (!notRun.empty() && LastError != linkerror::Cancelled) {
        const bool one = notRun.size() == 1;
        ReadAsReport().Line(Listed(notRun) + (one ? " was not " : " were not ") +
                            (work == ListWork::Send ? "sent."
                             : one                  ? "read and shows what it held."
                                                    : "read and show what they held."));
    }
    return LastError == 0;
}

bool RunBurstWithCount(int burstCount, BurstPasses passes, int count, const std::function<void(int)>& item,
                       const ListOptions& options, const std::function<void(int)>& afterPass) {
    if (options.resetLastError) LastError = 0;
    const ListReport said(options);
    const int first = passes == BurstPasses::BurstCount ? 1 : 0;
    const int passCount = burstCount - first + 1;
    for (int pass = first; pass <= burstCount; ++pass) {
        const int stoppedAt = RunItems(count, item, options);
        if (stoppedAt >= 0) {
            SayStop(options, stoppedAt, count, true, pass - first + 1, passCount);
            return false;
        }
        if (afterPass) afterPass(pass);
    }
    return true;
}

bool RunBurst(BurstPasses passes, int count, const std::function<void(int)>& item, const ListOptions& options,
              const std::function<void(int)>& afterPass) {
    const int burst = TheConfigData ? TheConfigData->Burst() : 3;
    return RunBurstWithCount(burst, passes, count, item, options, afterPass);
}

bool RunPasses(BurstPasses passes, const std::function<void()>& pass) {
    const int burst = TheConfigData ? TheConfigData->Burst() : 3;
    const int passCount = passes == BurstPasses::BurstCount ? burst : burst + 1;
    // The pass that stopped and the passes left out are said with the stop, in one message.
    const ReadAsReport said;
    for (int p = 1; p <= passCount; ++p) {
        pass();
        if (LastError == 0) continue;
        if (LastError != linkerror::Cancelled) {
            std::string line = "The burst stopped in pass " + std::to_string(p) + " of " + std::to_string(passCount);
            if (p < passCount) line += "; " + Passes(p + 1, passCount) + (p + 1 == passCount ? " was" : " were") + " not sent";
            ReadAsReport().Line(line + ".");
        }
        return false;
    }
    return true;
}

void EnableByLinkMode(std::initializer_list<QWidget*> readButtons, std::initializer_list<QWidget*> burstButtons) {
    const bool satellite = TheConfigData && TheConfigData->Satellite();
    for (QWidget* w : readButtons)
        if (w) w->setEnabled(!satellite);
    for (QWidget* w : burstButtons)
        if (w) w->setEnabled(satellite);
}
