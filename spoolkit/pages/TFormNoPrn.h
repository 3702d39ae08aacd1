#pragma once
// Shown when the PC has no printer: install a driver first. It offers no way
// back, only on to the installation help or out of the wizard.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;

class TFormNoPrn : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TFormNoPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The controls, by their designed names.
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* Button2 = nullptr;

    // Escape leads nowhere either: the page is left by Next or Cancel only.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void BtnNextClick();
    void Button2Click();

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
