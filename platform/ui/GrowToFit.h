#pragma once
// Windows laid out at fixed designed positions grow, all by one factor, when
// their texts no longer fit: a wider substitute for the designed font, a
// translation that runs longer, a script whose glyphs are larger. Nothing
// is clipped and windows of one design size stay of one size, so a wizard's
// pages still sit exactly on each other. With texts that fit, nothing moves.

#include <QList>

class QWidget;

namespace kavex::ui {

// The smallest factor, in steps of 1/20 up to 2, by which the designed
// geometry of every control in windows must grow so that each text fits:
// word-wrapped labels in their height, other labels and buttons in their
// width. 1 when all fit as designed.
double growthToFit(const QList<QWidget*>& windows);

// Sets every window and every control in it to its designed geometry times
// factor. The designed geometry is what a widget had the first time it was
// grown (or 1), so growing again after a language change starts from it.
void growBy(const QList<QWidget*>& windows, double factor);

// Both: grows the windows just enough for their texts.
void growToFit(const QList<QWidget*>& windows);

}  // namespace kavex::ui
