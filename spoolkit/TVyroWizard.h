#pragma once
// The search page: broadcasts the discovery query when it shows, watches the
// device table once a second and shows the first print server found. Its
// three labels LblProduct, LblIP and LblPrinter are the wizard's record of
// the chosen server: the server list writes them, the later pages read them.
// "Next >" installs the port monitor (or lets the user pick a Standard
// TCP/IP port), stores the server's address and chooses the next page by
// the printers of the PC.

#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardPages.h"

#include <QDialog>

#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace kavex::spoolkit {

class TVyroWizard : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TVyroWizard(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The version of the port monitor in use, set by the install step of
    // "Next >" and of the server list's "Manual Set IP"; the test page prints it.
    std::uint32_t DriverVersion = 0;

    // Timer ticks since the page showed or "More..." was pressed; ticks act
    // while it is 0 to 300, so a search watches about five minutes.
    unsigned SearchTicks = 0;

    // Runs the subnet check on LblIP's address: the address in the window
    // text colour and no warning on a local subnet, else in red with the
    // warning button.
    void showSubnetState();

    void Timer1Timer();
    void VyroWizEnumPrinter();

    QLabel* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* BtnMore = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* LblProduct = nullptr;
    QLabel* LblIP = nullptr;
    QLabel* LblPrinter = nullptr;
    QToolButton* SB_ERROR = nullptr;
    QFrame* PanelNotFound = nullptr;
    QLabel* Label5 = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    void FormShow();
    void FormClose();
    void showEntry(const QString& address, const QString& product, const QString& printer);
    void BtnNextClick();
    void BtnMoreClick();
    void Button1Click();
    void Button2Click();
    void SB_ERRORClick();

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
