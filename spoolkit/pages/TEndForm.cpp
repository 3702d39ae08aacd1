/*
 * Builds the finish page and runs its actions. Each show reads the server address and the proposed
 * printer into LblIP and LblPrn and ticks CB_Default. "Done" then makes LblPrn's printer the
 * default if the box is ticked and ends the wizard; "< Back" closes the page and "Cancel" ends the
 * wizard. The test-page button fills the report page from the same labels, prints it and reports
 * the outcome in a message box. Every action uses LblPrn's text as the printer name, so FormShow
 * must set it before any of them run.
 */
#include "spoolkit/pages/TEndForm.h"

#include "platform/spooler/SpoolerListing.h"
#include "platform/system/ComputerName.h"
#include "platform/system/System.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/TQRepPage.h"
#include "spoolkit/pages/TestPagePrinterChoice.h"
#include "spoolkit/pages/WizardLinks.h"
#include "spoolkit/pages/WizardPictures.h"
#include "spoolkit/ports/PortsContext.h"
#include "spoolkit/ports/ServerAddress.h"
#include "spoolkit/ports/SpoolerFailure.h"
#include "spoolkit/resources/Pictures.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kavex::spoolkit {
namespace {

// The address's colours: red when the server is on none of the PC's subnets.
const QColor kOtherSubnet(0xFF, 0x00, 0x00);
// Navy is used when serverOnLocalSubnet gives a nonzero result for the address shown.
const QColor kLocalSubnet(0x00, 0x00, 0x80);

// Changes only the pixel size and keeps the rest of the widget's current font.
void setPixelSize(QWidget& widget, int pixels)
{
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
}

// Gives an empty string for Printed, which the caller never shows, and otherwise a message that
// names the printer. Only JobNotTaken also explains printing.error through spoolerFailureReason.
// The empty return after the switch covers an outcome value outside the listed cases.
QString notPrinted(const TestPagePrinting& printing)
{
    using Outcome = TestPagePrinting::Outcome;
    const QString printer = printing.printer;
    switch (printing.outcome) {
    case Outcome::Printed:
        break;
    case Outcome::PrinterNotOpened:
        return QStringLiteral("The test page was not printed: the printer \"%1\" cannot be opened.").arg(printer);
    case Outcome::PrinterStopped:
        return QStringLiteral("The test page was not printed: the printer \"%1\" is stopped. Start it in the printer "
                              "settings and print the test page again.")
            .arg(printer);
    case Outcome::PrinterRejectsJobs:
        return QStringLiteral("The test page was not printed: the printer \"%1\" is rejecting jobs. Let it accept "
                              "jobs in the printer settings and print the test page again.")
            .arg(printer);
    case Outcome::JobNotTaken:
        return QStringLiteral("The test page was not printed: the print system did not take the job for the printer "
                              "\"%1\" (%2).")
            .arg(printer, spoolerFailureReason(printing.error));
    }
    return {};
}

}  // namespace

TEndForm::TEndForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    // All controls exist once the constructor returns, so FormShow can fill them on the first
    // show.
    createControls();
}

void TEndForm::createControls()
{
    setUpPage(*this, "EndForm", QStringLiteral("Setup Completed"), PageMenu::None);
    Image1 = addPictureStrip(*this, "Image1");
    Panel1 = addTextPanel(*this, "Panel1");

    Label1 = addLabel(*Panel1, "Label1",
                      QStringLiteral("The printer sharing setup is now completed. You can set this printer as default "
                                     "printer or print the test page in this page."),
                      {16, 16, 324, 44});
    Label7 = addLabel(*Panel1, "Label7", QStringLiteral("Server IP Address:"), {16, 80, 132, 18});
    LblIP = addLabel(*Panel1, "LblIP", QString(), {150, 80, 192, 18});
    Label8 = addLabel(*Panel1, "Label8", QStringLiteral("Printer:"), {16, 104, 132, 18});
    LblPrn = addLabel(*Panel1, "LblPrn", QString(), {150, 104, 192, 48});
    for (QLabel* label : {Label7, LblIP, Label8, LblPrn})
        setPixelSize(*label, 13);

    CB_Default = new QCheckBox(QStringLiteral("Set this printer as default printer"), Panel1);
    CB_Default->setObjectName(QStringLiteral("CB_Default"));
    CB_Default->setGeometry(16, 168, 324, 20);

    // Kept from the design for the language file; no show of the page reveals it.
    PanelNotFound = new QFrame(Panel1);
    PanelNotFound->setObjectName(QStringLiteral("PanelNotFound"));
    PanelNotFound->setGeometry(16, 196, 324, 60);
    Label5 = addLabel(*PanelNotFound, "Label5", QString(), {0, 0, 324, 30});
    SpeedButton1 = addSpeedButton(*PanelNotFound, "SpeedButton1", QStringLiteral("help"),
                                  loadPicture(Picture::HelpGlyph), {0, 32, 80, 24});
    PanelNotFound->hide();

    SpeedButton2 = addSpeedButton(*Panel1, "SpeedButton2", QStringLiteral("Print test page"),
                                  QIcon(wizardPicture(WizardPicture::Header)), {16, 272, 170, 26});
    connect(SpeedButton2, &QToolButton::clicked, this, &TEndForm::SpeedButton2Click);

    Bevel1 = addBevel(*this, "Bevel1");
    Button2 = addButton(*this, "Button2", QStringLiteral("< Back"), ButtonPlace::Back);
    Button1 = addButton(*this, "Button1", QStringLiteral("Done"), ButtonPlace::Next);
    Button3 = addButton(*this, "Button3", QStringLiteral("Cancel"), ButtonPlace::Cancel);
    connect(Button1, &QPushButton::clicked, this, &TEndForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TEndForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TEndForm::Button3Click);
    // Tabbing goes from the check box to Done, then Back, then Cancel.
    setTabOrder(CB_Default, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    ui::setDialogKeys(*this, *Button1, *Button3);
}

void TEndForm::showEvent(QShowEvent* event)
{
    // The page is centred over the main page before FormShow refills the labels, and both happen
    // before Qt's show handling.
    ui::centreOver(*this, mainPage(m_pages));
    FormShow();
    QDialog::showEvent(event);
}

void TEndForm::FormShow()
{
    // A new ServerAddress is built on each show from the services and the main page, so the
    // address is read afresh every time.
    ServerAddress address({m_services.spooler, m_services.registry, m_services.system, m_services.files,
                           m_services.ui, mainPage(m_pages)});
    LblIP->setText(QString::fromStdString(address.read()));
    LblPrn->setText(proposedPrinter(m_pages));
    // The colour test reads the label back, so it judges exactly the address just shown.
    const bool local = serverOnLocalSubnet(m_services, m_pages, LblIP->text()) != 0;
    setTextColour(*LblIP, local ? kLocalSubnet : kOtherSubnet);
    PanelNotFound->hide();
    // The box is ticked again on every show, so returning to the page undoes an earlier untick.
    CB_Default->setChecked(true);
}

void TEndForm::Button1Click()
{
    // The wizard ends whether or not setting the default succeeded; each failure path has already
    // shown its own box by then.
    if (CB_Default->isChecked())
        makeDefaultPrinter();
    endWizard(m_pages);
}

void TEndForm::makeDefaultPrinter()
{
    // There are two routes. With standard TCP/IP ports the spooler is asked directly, by printer
    // name; otherwise the printer's own record is rewritten with the default attribute.
    if (usesStandardTcpIpPorts(m_services.system)) {
        reportRefusedDefault(m_services.spooler.setDefaultPrinter(LblPrn->text().toStdString()));
        return;
    }
    setDefaultByAttributes();
}

void TEndForm::reportRefusedDefault(win32::LONG error)
{
    // The tick would claim a default that the user's programs do not take.
    if (error == win32::ERROR_SUCCESS)
        return;
    m_services.ui.messageBox(this,
                             QStringLiteral("The printer \"%1\" was not made the default printer: %2.")
                                 .arg(LblPrn->text(), spoolerFailureReason(error)),
                             QStringLiteral("Error"), ui::MB_OK | ui::MB_ICONERROR);
}

void TEndForm::setDefaultByAttributes()
{
    spooler::Spooler& spooler = m_services.spooler;
    spooler::PrinterHandle printer = 0;
    // On a failed open the method returns at once, so closePrinter is only reached with a handle
    // that openPrinter accepted.
    if (spooler.openPrinter(LblPrn->text().toStdString(), nullptr, printer) != win32::ERROR_SUCCESS) {
        m_services.ui.messageBox(this, QStringLiteral("OpenPrinter Failed!"), QString(), ui::MB_OK);
        return;
    }
    // readPrinter's outcome decides the failure message: a failed sizing call gets one box, while
    // no data or a failed read get another.
    auto record = spooler::readPrinter<spooler::PrinterInfo5>(spooler, printer);
    switch (record.outcome) {
    case spooler::TwoCallOutcome::Done:
        // The OR keeps every other attribute bit of the record; only the default bit is added
        // before the record is written back.
        record.value.Attributes |= spooler::PRINTER_ATTRIBUTE_DEFAULT;
        reportRefusedDefault(spooler.setPrinter(printer, record.value));
        break;
    case spooler::TwoCallOutcome::SizingFailed:
        m_services.ui.messageBox(this, QStringLiteral("EnumPrinters Failed!!"), QString(), ui::MB_OK);
        break;
    case spooler::TwoCallOutcome::NothingToReturn:
    case spooler::TwoCallOutcome::CallFailed:
        m_services.ui.messageBox(this, QStringLiteral("GetPrinter Falied!!"), QString(), ui::MB_OK);
        break;
    }
    // Closed on every path, so a failed read leaves no printer open.
    spooler.closePrinter(printer);
}

void TEndForm::Button2Click()
{
    reject();
}

void TEndForm::Button3Click()
{
    endWizard(m_pages);
}

void TEndForm::SpeedButton2Click()
{
    // The computer name is cut to MAX_COMPUTERNAME_LENGTH characters before it goes on the report.
    const QString computerName =
        QString::fromStdString(m_services.system.computerName()).left(static_cast<qsizetype>(system::MAX_COMPUTERNAME_LENGTH));

    const bool standardTcpIp = usesStandardTcpIpPorts(m_services.system);
    const auto printers = spooler::listLocalPrinters(m_services.spooler);
    // If listing the local printers fails, an empty list goes to findTestPagePrinter rather than a
    // partial one.
    const QStringList printingLayer =
        printers.outcome == spooler::TwoCallOutcome::Done ? printingLayerNames(printers.value, standardTcpIp)
                                                          : QStringList();
    const std::optional<QString> queue = findTestPagePrinter(printingLayer, LblPrn->text(), standardTcpIp);

    // The report page must exist in m_pages, since it is dereferenced without a check. Its labels
    // are filled from this page's labels before Print runs.
    TQRepPage& report = *m_pages.QRepPage;
    report.QRLblIP->setText(LblIP->text());
    report.QRLblPrn->setText(LblPrn->text());
    report.QRLblName->setText(computerName);
    // The wizard-version label gets fixed text, while the driver version comes from driverVersion.
    report.LblWizVer->setText(QStringLiteral("1000"));
    report.LblDrvVer->setText(QString::number(driverVersion(m_pages)));
    const TestPagePrinting printing = report.Print(queue, this);

    if (printing.outcome != TestPagePrinting::Outcome::Printed) {
        // Both result boxes are shown with no parent window.
        m_services.ui.messageBox(nullptr, notPrinted(printing), QStringLiteral("Error"), ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    m_services.ui.messageBox(nullptr, QStringLiteral("Test page printed"), QStringLiteral("Information"),
                             ui::MB_OK | ui::MB_ICONINFORMATION);
}

}  // namespace kavex::spoolkit
