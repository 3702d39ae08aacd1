#pragma once
// The frame that the help pages share (every help page but TFormAskPrn): the
// header strip, the hint and the button row, centred on the main page when
// shown. "< Back" closes the page and the cancel button ends the wizard; what
// "Next >" or "Done" does is each page's own.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;

class HelpPage : public QDialog
{
    Q_OBJECT

public:
    // The frame's controls, by their designed names; each page names its
    // cancel button and its body controls itself.
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnNext = nullptr;

protected:
    // The services and the record of pages must outlive the page.
    HelpPage(const SpoolkitServices& services, WizardPages& pages, QWidget* parent);

    // The header strip under the page's caption: Panel1, Image1, Label8, Label10.
    void addHeader(const QString& title, const QString& subtitle);
    // The hint Label11 and the button row after the body; "< Back" and the
    // cancel button are connected here, BtnNext by the page.
    QPushButton* addHintAndButtons(const QString& hint, const QString& nextCaption, const char* cancelName);

    void showEvent(QShowEvent* event) override;
    // Runs on every show, once the page is centred; choice pages reset here.
    virtual void FormShow() {}

    const SpoolkitServices& m_services;
    WizardPages& m_pages;

private:
    void BtnBackClick();
    // The cancel button's handler, whatever the page calls the button.
    void Button1Click();
};

}  // namespace kavex::spoolkit
