#pragma once
// The grid commands of the feature windows, written once: Send One of the grid's current row,
// and Send All and Send All Burst over a grid's list, which put the grid back where the command
// found it.
#include <QString>
#include <functional>
#include <optional>

#include "windows/common/CoderOperation.h"
#include "windows/common/UnboundGrid.h"

// The record index of the grid's current row; nothing when the grid has none.
std::optional<int> CurrentRecord(const UnboundGrid* grid);

// Before a send from a grid: the grid writes a pending edit of its current row (RefreshGridRow)
// and the events that raised run, so that the record holds what the grid shows.
void CommitGridRowForSend(UnboundGrid& grid);

// Send One of a grid: commits the current row (above), then sends the item of the row that is
// current afterwards. `current` says which item that is (by default the row's record,
// CurrentRecord); nothing is sent when there is none.
void SendSelectedRow(UnboundGrid& grid, const std::function<void(int)>& send,
                     const std::function<std::optional<int>()>& current = {});

// Reads the grid's rows again and puts it back where a list command found it: the kept first
// visible row, and the kept current row when there was one.
inline void PutGridBack(UnboundGrid* grid, const GridPosition& position) {
    grid->Refresh();
    RestoreGridPosition(grid, position);
}

// Send All of a grid: sends every item and puts the grid back where it was, also after an error.
void SendGridList(UnboundGrid* grid, int count, const std::function<void(int)>& item, const ListOptions& options);

// Send All Burst of a grid: the burst count of passes, letting events run after each item; the
// grid is put back after every pass that ended without error. `names` names the items when the
// burst stops.
void BurstGridList(UnboundGrid* grid, int count, const std::function<void(int)>& item,
                   const record::ItemNames& names = {});
