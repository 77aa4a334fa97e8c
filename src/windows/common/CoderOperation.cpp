#include "windows/common/CoderOperation.h"

#include <QPointer>
#include <QWidget>
#include <optional>

#include "link/CommandTable.h"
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

bool RunList(int count, const std::function<void(int)>& item, const ListOptions& options) {
    if (options.resetLastError) LastError = 0;
    for (int i = 0; i < count; ++i) {
        item(i);
        if (LastError != 0) return false;
        if (options.pumpAfterItem) DoEvents();
        if (options.pauseAfterItem > 0) Delay(options.pauseAfterItem);
    }
    return true;
}

bool RunBurstWithCount(int burstCount, BurstPasses passes, int count, const std::function<void(int)>& item,
                       const ListOptions& options, const std::function<void(int)>& afterPass) {
    if (options.resetLastError) LastError = 0;
    ListOptions each = options;
    each.resetLastError = false;
    const int first = passes == BurstPasses::BurstCount ? 1 : 0;
    for (int pass = first; pass <= burstCount; ++pass) {
        if (!RunList(count, item, each)) return false;
        if (afterPass) afterPass(pass);
    }
    return true;
}

bool RunBurst(BurstPasses passes, int count, const std::function<void(int)>& item, const ListOptions& options,
              const std::function<void(int)>& afterPass) {
    const int burst = TheConfigData ? TheConfigData->Burst() : 3;
    return RunBurstWithCount(burst, passes, count, item, options, afterPass);
}

void EnableByLinkMode(std::initializer_list<QWidget*> readButtons, std::initializer_list<QWidget*> burstButtons) {
    const bool satellite = TheConfigData && TheConfigData->Satellite();
    for (QWidget* w : readButtons)
        if (w) w->setEnabled(!satellite);
    for (QWidget* w : burstButtons)
        if (w) w->setEnabled(satellite);
}
