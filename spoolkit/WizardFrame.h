#pragma once
// The frame every page of the wizard shares: a 522 x 393 dialog with the
// picture strip at the left, a lowered panel for the texts, a bevel line at
// y 339 and the button row under it.

#include <QRect>
#include <QString>

class QColor;
class QFont;
class QDialog;
class QFrame;
class QIcon;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace kavex::spoolkit {

enum class PageMenu { SystemMenu, None };

// Names the page, sets its caption, font and fixed size; SystemMenu keeps
// the close box, None leaves only the title.
void setUpPage(QDialog& page, const char* objectName, const QString& caption, PageMenu menu);

// The pages' designed font, MS Sans Serif 11 px, or the nearest font here.
QFont designFont();

QLabel* addPictureStrip(QWidget& page, const char* name);
QFrame* addTextPanel(QWidget& page, const char* name);
QFrame* addBevel(QWidget& page, const char* name);

enum class ButtonPlace { Back, Next, Cancel };
QPushButton* addButton(QWidget& page, const char* name, const QString& caption, ButtonPlace place);

// A word-wrapping plain-text label; device and file data never turn into markup.
QLabel* addLabel(QWidget& parent, const char* name, const QString& text, const QRect& geometry);
void makeBold(QWidget& widget);
void setTextColour(QLabel& label, const QColor& colour);

// A flat button with a glyph beside its caption.
QToolButton* addSpeedButton(QWidget& parent, const char* name, const QString& caption, const QIcon& glyph,
                            const QRect& geometry);

}  // namespace kavex::spoolkit
