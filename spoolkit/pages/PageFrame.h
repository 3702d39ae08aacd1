#pragma once
// What the help pages and the installed-printer list add to the wizard's
// page frame (spoolkit/WizardFrame.h): the header strip in place of the
// picture strip, and placing a page over the main page.

#include "spoolkit/pages/WizardPictures.h"

#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QPoint;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kavex::spoolkit {

// A strip 49 high across the top in the highlight-text colour, with the
// bold title Label8, the subtitle Label10 and a small picture Image1 at the
// right, and the bevel line Bevel1 under it.
struct HeaderStrip
{
    QFrame* panel = nullptr;
    QLabel* picture = nullptr;
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
};
HeaderStrip addHeaderStrip(QDialog& page, const QString& title, const QString& subtitle);

// The help pages' bold hint Label11 at the lower right of the body.
QLabel* addHint(QDialog& page, const QString& text);

// A picture of the body; shown at its own size.
QLabel* addBodyPicture(QWidget& parent, const char* name, WizardPicture picture, QPoint position);

// The help pages' button row under the bevel Bevel2: BtnBack, BtnNext with
// nextCaption ("Next >" or "Done") and the cancel button, in the tab order
// next, back, cancel.
struct ButtonRow
{
    QPushButton* back = nullptr;
    QPushButton* next = nullptr;
    QPushButton* cancel = nullptr;
};
ButtonRow addButtonRow(QDialog& page, const QString& nextCaption, const char* cancelName);

// Unchecks both buttons of a choice page, which a user cannot do.
void clearChoice(QRadioButton& first, QRadioButton& second);

}  // namespace kavex::spoolkit
