#pragma once
// Every window opens whole on the screen: a window whose own size is larger than the screen's
// available area (the screen without the desktop's panels) opens as large as that area holds, its
// title bar and frame included, and no smaller than its layout's smallest size; it stands over
// the window it opens from (the main window), moved as little as needed to lie within the area.
// Every window takes this one step when it is shown (FeatureWindow::ShowOverMainWindow, the main
// window's load), so no window sizes or places itself against the screen on its own.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `wanted` size (its contents, without the frame) opens on a screen whose
// available area is `available`: its contents' rectangle. `frame` is what the window manager adds
// around the contents (title bar, borders); `smallest` the least size its layout can take;
// `centre` the point the window stands over (the centre of the window it opens from).
QRect PlaceWithin(const QRect& available, QSize wanted, QSize smallest, const QMargins& frame, QPoint centre);

// Sizes and moves `window`, not yet shown, by PlaceWithin on the screen of the main window (or,
// without one, its own screen), with the frame the main window has (or a usual one before any
// window is shown).
void OpenWithinScreen(QWidget* window);
