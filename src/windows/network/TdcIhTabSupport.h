#pragma once
// Small pieces the tabs of the data-channel window share: which record row a grid shows, the row
// labels of the channel and message grids, and the send loop of the TMC
// lists.
#include <QString>
#include <optional>

#include "windows/common/CoderOperation.h"
#include "windows/common/GridCommands.h"
#include "windows/common/UnboundGrid.h"

namespace tdcihwin {

// Makes the visible row of record i current; false when the grid stayed elsewhere (a row check
// kept the row being left), so that nothing is written into another record's row.
inline bool MoveToRecord(UnboundGrid* grid, int i) {
    grid->SetRow(i - grid->FirstRow().toInt());
    return grid->Bookmark() == QString::number(i);
}

// " 00" (channels) or "00" (messages): the row number in two digits.
inline QString TwoDigitRowLabel(int n, bool leadingBlank) {
    return (leadingBlank ? QStringLiteral(" ") : QString()) + QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
}

// The TMC sends let the event loop run and pause 0.2 s after every item that succeeded.
constexpr ListOptions TmcSends{false, true, 0.2};

}  // namespace tdcihwin
