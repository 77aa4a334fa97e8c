/*
 * Builds the grid commands from shared pieces. Each list command records the grid's position and
 * keeps a GridWalk alive while its items run through RunList or RunBurst. Afterwards the grid is
 * refreshed and put back at the recorded position.
 */
#include "windows/common/GridCommands.h"

#include "platform/Platform.h"

std::optional<int> CurrentRecord(const UnboundGrid* grid) {
    const QString bookmark = grid->Bookmark();
    // An empty bookmark means there is no current row; otherwise the bookmark's text is the record
    // index.
    if (bookmark.isEmpty()) return std::nullopt;
    return bookmark.toInt();
}

void CommitGridRowForSend(UnboundGrid& grid) {
    RefreshGridRow(grid);
    DoEvents();
}

void SendSelectedRow(UnboundGrid& grid, const std::function<void(int)>& send,
                     const std::function<std::optional<int>()>& current) {
    CommitGridRowForSend(grid);
    // A caller's current function, when one is given, replaces the bookmark lookup.
    const std::optional<int> item = current ? current() : CurrentRecord(&grid);
    if (item) send(*item);
}

void SendGridList(UnboundGrid* grid, int count, const std::function<void(int)>& item, const ListOptions& options) {
    const GridWalk walk(grid);
    const GridPosition position = GridPositionOf(grid);
    RunList(count, item, options);
    PutGridBack(grid, position);
}

void BurstGridList(UnboundGrid* grid, int count, const std::function<void(int)>& item,
                   const record::ItemNames& names) {
    const GridWalk walk(grid);
    const GridPosition position = GridPositionOf(grid);
    ListOptions o = Named({}, names, ListWork::Send);
    o.pumpAfterItem = true;
    RunBurst(BurstPasses::BurstCount, count, item, o, [&](int) { PutGridBack(grid, position); });
}
