/*
 * Builds the shared frame of the help pages in two calls that a page's own control setup makes:
 * addHeader before the body and addHintAndButtons after it. Each call stores the controls it
 * creates in the public fields. Every show centres the page over the main page and runs the page's
 * FormShow before Qt's own show handling.
 */
#include "spoolkit/pages/HelpPage.h"

#include "platform/ui/DialogKeys.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/WizardLinks.h"

#include <QLabel>
#include <QPushButton>

namespace kavex::spoolkit {

HelpPage::HelpPage(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
}

void HelpPage::addHeader(const QString& title, const QString& subtitle)
{
    const HeaderStrip header = addHeaderStrip(*this, title, subtitle);
    Panel1 = header.panel;
    Image1 = header.picture;
    Label8 = header.title;
    Label10 = header.subtitle;
}

QPushButton* HelpPage::addHintAndButtons(const QString& hint, const QString& nextCaption, const char* cancelName)
{
    Label11 = addHint(*this, hint);
    const ButtonRow buttons = addButtonRow(*this, nextCaption, cancelName);
    BtnBack = buttons.back;
    BtnNext = buttons.next;
    connect(BtnBack, &QPushButton::clicked, this, &HelpPage::BtnBackClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &HelpPage::Button1Click);
    ui::setDialogKeys(*this, *BtnNext, *buttons.cancel);
    return buttons.cancel;
}

void HelpPage::showEvent(QShowEvent* event)
{
    // The order is centre, then the page's FormShow, then QDialog's handler, so a page's reset
    // runs on an already placed window before the show goes on.
    ui::centreOver(*this, mainPage(m_pages));
    FormShow();
    QDialog::showEvent(event);
}

void HelpPage::BtnBackClick()
{
    reject();
}

void HelpPage::Button1Click()
{
    endWizard(m_pages);
}

}  // namespace kavex::spoolkit
