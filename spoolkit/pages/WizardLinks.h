#pragma once
// What the installed-printer list, the finish page and the help pages read
// from the wizard's other pages and do to them, in one place.

#include <QString>

#include <cstdint>

class QDialog;
class QWidget;

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;

// The redirection page's LblProduct: the PC printer to be moved.
QString proposedPrinter(const WizardPages& pages);
void setProposedPrinter(WizardPages& pages, const QString& printer);
// Makes the redirection page open the installed-printer list when it shows.
void setPickByUser(WizardPages& pages, int pickByUser);
QDialog& redirectionPage(WizardPages& pages);

// The search page's LblPrinter: the printer attached to the print server.
QString serverPrinter(const WizardPages& pages);
// Stops the search page's scan of the device table.
void stopSearchTimer(WizardPages& pages);

// The version of the port monitor the install step found.
std::uint32_t driverVersion(const WizardPages& pages);
// The Standard TCP/IP port the port chooser took.
QString selectedTcpPort(const WizardPages& pages);

// 1 when the print server's address is on a subnet of this PC, 0 otherwise
// (the subnet check shows its own messages).
int serverOnLocalSubnet(const SpoolkitServices& services, WizardPages& pages, const QString& serverAddress);

QWidget* mainPage(const WizardPages& pages);
// Closes the main page, which ends the wizard.
void endWizard(WizardPages& pages);

}  // namespace kavex::spoolkit
