/*
 * Builds the frame shared by the wizard pages. setUpPage sets each dialog's window flags, name,
 * caption, icon, font and fixed size. The add functions create child widgets at fixed pixel
 * positions on the 522 x 393 layout. Each widget is given the widget passed in as its parent, so
 * Qt deletes it with the page, and callers keep only the returned pointers.
 */
#include "spoolkit/WizardFrame.h"

#include "platform/ui/FontWithSubstitutes.h"
#include "platform/ui/ShownControlsAccessible.h"
#include "spoolkit/resources/Pictures.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kavex::spoolkit {
namespace {

// Strip from x 0 to 150, text panel from 158 to 514, bevel from 8 to 514 at y 339. The buttons sit
// at y 358 and run to 383, which leaves 10 px below them.
constexpr QSize kPageSize(522, 393);
constexpr QRect kStrip(0, 0, 150, 339);
constexpr QRect kTextPanel(158, 8, 356, 323);
constexpr QRect kBevel(8, 339, 506, 2);
constexpr int kButtonTop = 358;
constexpr QSize kButtonSize(80, 25);

// Lefts step by 88 px, an 80 px button plus an 8 px gap; Cancel ends at 516 on the 522 px page.
int buttonLeft(ButtonPlace place)
{
    switch (place) {
    case ButtonPlace::Back: return 260;
    case ButtonPlace::Next: return 348;
    case ButtonPlace::Cancel: return 436;
    }
    // Reached only for a value outside the enum, and places the button at the left edge.
    return 0;
}

}  // namespace

void setUpPage(QDialog& page, const char* objectName, const QString& caption, PageMenu menu)
{
    // CustomizeWindowHint with only the title hint drops the minimise, maximise and close buttons.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (menu == PageMenu::SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    page.setWindowFlags(flags);
    page.setObjectName(QLatin1String(objectName));
    page.setWindowTitle(caption);
    page.setWindowIcon(loadPicture(Picture::ProgramIcon));
    // Set on the page, so the child widgets inherit it unless they set their own.
    page.setFont(designFont());
    page.setFixedSize(kPageSize);
}

QFont designFont()
{
    QFont font = ui::fontWithSubstitutes(QStringLiteral("MS Sans Serif"));
    // A size in pixels, so the text stays in step with the fixed pixel layout.
    font.setPixelSize(11);
    return font;
}

QLabel* addPictureStrip(QWidget& page, const char* name)
{
    auto* strip = new QLabel(&page);
    strip->setObjectName(QLatin1String(name));
    strip->setGeometry(kStrip);
    strip->setPixmap(pageStrip());
    ui::markDecorative(*strip);
    // The strip fills its place also on a page grown for larger texts.
    strip->setScaledContents(true);
    return strip;
}

QFrame* addTextPanel(QWidget& page, const char* name)
{
    auto* panel = new QFrame(&page);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(kTextPanel);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

QFrame* addBevel(QWidget& page, const char* name)
{
    auto* bevel = new QFrame(&page);
    bevel->setObjectName(QLatin1String(name));
    bevel->setGeometry(kBevel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    return bevel;
}

QPushButton* addButton(QWidget& page, const char* name, const QString& caption, ButtonPlace place)
{
    auto* button = new QPushButton(caption, &page);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(QPoint(buttonLeft(place), kButtonTop), kButtonSize));
    // Without auto-default, focus does not make a button the default; Enter goes to the default
    // set by the page.
    button->setAutoDefault(false);
    return button;
}

QLabel* addLabel(QWidget& parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

void makeBold(QWidget& widget)
{
    // Starts from the widget's current font, possibly inherited, so only the weight changes.
    QFont font = widget.font();
    font.setBold(true);
    widget.setFont(font);
}

void setTextColour(QLabel& label, const QColor& colour)
{
    // Only WindowText changes; the label's other palette roles stay as they were.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

QToolButton* addSpeedButton(QWidget& parent, const char* name, const QString& caption, const QIcon& glyph,
                            const QRect& geometry)
{
    auto* button = new QToolButton(&parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setIcon(glyph);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setGeometry(geometry);
    return button;
}

}  // namespace kavex::spoolkit
