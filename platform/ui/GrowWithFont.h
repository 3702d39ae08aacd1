#pragma once
// The windows are laid out in pixels for their designed font, MS Sans Serif
// 8 pt on a 96 dpi screen, whose lines are 13 pixels high. Where the window's
// font has taller lines (a larger font setting, a screen of more dots per
// inch), the window and its designed controls grow by the same ratio, so no
// caption is cut; they never shrink. (Scaling the whole screen, as
// QT_SCALE_FACTOR does, keeps the ratio at 1: Qt grows everything itself.)

class QFont;
class QWidget;

namespace kavex::ui {

// How much taller the font's lines are than the design's; at least 1.
double fontGrowth(const QFont& font);

// Grows the window's size and the places and sizes of its designed controls
// (those with an object name; Qt's own parts arrange themselves) by the
// growth of the window's font. Call it once the controls are placed; returns
// the factor, for places computed later.
double growWithFont(QWidget& window);

}  // namespace kavex::ui
