/*
 * Exchanges plain modem text through CommControl and RxQueue, and hangs up by sending the escape
 * sequence, then ATH0 once the modem answers within the wait.
 */
#include "link/Modem.h"

#include <cmath>

#include "link/FrameExchange.h"
#include "link/LinkState.h"
#include "platform/Platform.h"

void SendModemString(const std::string& Text) {
    if (!CommControl || !CommControl->isOpen()) return;
    const Bytes bytes(Text.begin(), Text.end());
    CommControl->clearInput();
    // Both are emptied before writing, so that what ReadModemString later finds can only have
    // arrived after this text went out.
    ResetRxQueue();
    CommControl->write(bytes);
}

std::string ReadModemString() {
    std::string text;
    if (!RxQueue) return text;
    while (!RxQueue->QEmpty()) text.push_back(char(RxQueue->QPop()));
    return text;
}

void ModemHangUp() {
    if (!RxQueue) return;
    ResetRxQueue();
    SendModemString("+++");
    // The deadline is taken from the start time rounded to a whole second, halves to even.
    const double deadline = std::nearbyint(NowSeconds()) + ModemEscapeWait;
    for (;;) {
        WaitForEventsUntil(deadline);
        if (NowSeconds() > deadline) return;
        // Any byte at all counts as the modem's answer; the loop also returns if RxQueue was
        // dropped while events ran.
        if (RxQueue && !RxQueue->QEmpty()) break;
        if (!RxQueue) return;
    }
    SendModemString("ATH0\r\n");
}
