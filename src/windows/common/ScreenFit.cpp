#include "windows/common/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "windows/common/FeatureWindow.h"

namespace {
// A usual title bar and border, for a window shown before any other has a frame to measure.
const QMargins UsualFrame(4, 30, 4, 4);

QMargins FrameOf(const QWidget* window) {
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
}  // namespace

QRect PlaceWithin(const QRect& available, QSize wanted, QSize smallest, const QMargins& frame, QPoint centre) {
    const QSize room(available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom());
    const QSize size = wanted.boundedTo(room).expandedTo(smallest);
    QRect outer(QPoint(0, 0), QSize(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom()));
    outer.moveCenter(centre);
    // Within the area; a window larger than the area keeps its top left corner (its title bar)
    // on the screen.
    outer.moveLeft(std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width())));
    outer.moveTop(std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height())));
    return outer.marginsRemoved(frame);
}

void OpenWithinScreen(QWidget* window) {
    const QWidget* over = MainWindow();
    if (over == window || (over && !over->isVisible())) over = nullptr;
    const QScreen* screen = over ? over->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = over && FrameOf(over) != QMargins() ? FrameOf(over) : UsualFrame;
    const QPoint centre = over ? over->frameGeometry().center() : available.center();
    const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QRect inner = PlaceWithin(available, window->size(), smallest, frame, centre);
    window->resize(inner.size());
    // A window's position is that of its frame.
    window->move(inner.topLeft() - QPoint(frame.left(), frame.top()));
}
