/*
 * Free functions that each create a group of controls on a page with fixed pixel geometry and
 * return pointers to them. Every widget is parented to the page or the strip, so Qt ties its
 * lifetime to that parent. Widths come from page.width() at call time, so the page's size must
 * already be set before these run.
 */
#include "spoolkit/pages/PageFrame.h"

#include "platform/ui/ShownControlsAccessible.h"
#include "spoolkit/WizardFrame.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace kavex::spoolkit {

HeaderStrip addHeaderStrip(QDialog& page, const QString& title, const QString& subtitle)
{
    constexpr int kHeight = 49;
    HeaderStrip strip;
    strip.panel = new QFrame(&page);
    strip.panel->setObjectName(QStringLiteral("Panel1"));
    strip.panel->setGeometry(0, 0, page.width(), kHeight);
    strip.panel->setAutoFillBackground(true);
    QPalette palette = strip.panel->palette();
    // The strip's background takes the palette's highlighted-text colour, set on the Window role
    // so that autoFillBackground paints it.
    palette.setColor(QPalette::Window, palette.color(QPalette::HighlightedText));
    strip.panel->setPalette(palette);

    constexpr int kPictureSide = 40;
    // The picture's left edge is 8 pixels plus its 40 side in from the right, and it is centred
    // vertically with integer division: on a page 520 wide it lands at (472, 4), since (49 - 40) /
    // 2 is 4.
    strip.picture = addBodyPicture(*strip.panel, "Image1", WizardPicture::Header,
                                   {page.width() - 8 - kPictureSide, (kHeight - kPictureSide) / 2});

    strip.title = addLabel(*strip.panel, "Label8", title, {16, 8, 420, 16});
    makeBold(*strip.title);
    QFont titleFont = strip.title->font();
    titleFont.setPixelSize(13);
    strip.title->setFont(titleFont);
    strip.subtitle = addLabel(*strip.panel, "Label10", subtitle, {32, 27, 420, 16});

    auto* bevel = new QFrame(&page);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, kHeight, page.width(), 2);
    return strip;
}

QLabel* addHint(QDialog& page, const QString& text)
{
    QLabel* hint = addLabel(page, "Label11", text, {100, 314, 414, 18});
    hint->setWordWrap(false);
    hint->setAlignment(Qt::AlignRight | Qt::AlignTop);
    makeBold(*hint);
    return hint;
}

QLabel* addBodyPicture(QWidget& parent, const char* name, WizardPicture picture, QPoint position)
{
    const QPixmap pixmap = wizardPicture(picture);
    auto* label = new QLabel(&parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(pixmap);
    ui::markDecorative(*label);
    // The label is sized to the pixmap's device-independent size, so a high-DPI pixmap takes its
    // logical size rather than its pixel count.
    label->setGeometry(QRect(position, pixmap.deviceIndependentSize().toSize()));
    return label;
}

ButtonRow addButtonRow(QDialog& page, const QString& nextCaption, const char* cancelName)
{
    addBevel(page, "Bevel2");
    ButtonRow row;
    row.back = addButton(page, "BtnBack", QStringLiteral("< Back"), ButtonPlace::Back);
    row.next = addButton(page, "BtnNext", nextCaption, ButtonPlace::Next);
    row.cancel = addButton(page, cancelName, QStringLiteral("Cancel"), ButtonPlace::Cancel);
    QWidget::setTabOrder(row.next, row.back);
    QWidget::setTabOrder(row.back, row.cancel);
    return row;
}

void clearChoice(QRadioButton& first, QRadioButton& second)
{
    // Exclusive buttons refuse to leave their group with none checked.
    for (QRadioButton* button : {&first, &second}) {
        // Exclusivity is dropped on each button just before that button is unchecked, and it is
        // restored on both only after both are clear; restoring it checks neither.
        button->setAutoExclusive(false);
        button->setChecked(false);
    }
    first.setAutoExclusive(true);
    second.setAutoExclusive(true);
}

}  // namespace kavex::spoolkit
