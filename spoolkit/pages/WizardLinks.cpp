/*
 * Small accessors that read or change state on the wizard's other pages through WizardPages. Each
 * one dereferences a single page pointer, so that page must exist when it is called. The subnet
 * check and the end of the wizard also go through the main form.
 */
#include "spoolkit/pages/WizardLinks.h"

#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/ports/SubnetCheck.h"
#include "spoolkit/ports/TFormTcpPort.h"

#include <QLabel>
#include <QTimer>

namespace kavex::spoolkit {

QString proposedPrinter(const WizardPages& pages)
{
    return pages.Spoolkit->LblProduct->text();
}

void setProposedPrinter(WizardPages& pages, const QString& printer)
{
    pages.Spoolkit->LblProduct->setText(printer);
}

void setPickByUser(WizardPages& pages, int pickByUser)
{
    pages.Spoolkit->PickByUser = pickByUser;
}

QDialog& redirectionPage(WizardPages& pages)
{
    return *pages.Spoolkit;
}

QString serverPrinter(const WizardPages& pages)
{
    return pages.VyroWizard->LblPrinter->text();
}

void stopSearchTimer(WizardPages& pages)
{
    pages.VyroWizard->Timer1->stop();
}

std::uint32_t driverVersion(const WizardPages& pages)
{
    return pages.VyroWizard->DriverVersion;
}

QString selectedTcpPort(const WizardPages& pages)
{
    return pages.FormTcpPort->SelectedPort;
}

int serverOnLocalSubnet(const SpoolkitServices& services, WizardPages& pages, const QString& serverAddress)
{
    // A fresh SubnetCheck is built on each call from the services' adapters and UI and the main
    // form's client.
    SubnetCheck check(services.adapters, services.ui, pages.MainForm->client());
    // The result of sameSubnet is passed back unchanged as an int.
    return check.sameSubnet(serverAddress.toStdString());
}

QWidget* mainPage(const WizardPages& pages)
{
    return pages.MainForm;
}

void endWizard(WizardPages& pages)
{
    // Closing the main form is what ends the wizard.
    pages.MainForm->close();
}

}  // namespace kavex::spoolkit
