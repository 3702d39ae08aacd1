#pragma once

class QWidget;

namespace kavex::ui {

// Centres window's client area on owner's client area, or on the available
// part of its screen when there is no owner. Client areas, not frames: a
// window whose frame is not known yet (never shown) would otherwise land
// half a title bar off, and two windows of one size now sit exactly on each
// other. Call before the window is shown (its showEvent is early enough).
void centreOver(QWidget& window, const QWidget* owner);

}  // namespace kavex::ui
