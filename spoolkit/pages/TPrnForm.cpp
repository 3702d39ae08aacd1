/*
 * Lists every installed printer with its port in a three-column tree and preselects the printer
 * proposed in the record of pages. On Next it stores the picked row's spooler name as the new
 * proposal and accepts. Each show clears the "can't find" check box and refills the list, and each
 * inserted row raises a hidden counter that feeds the found message. The hidden Set buttons move
 * the focused or first printer to another port through PrinterPorts, then refill the list.
 */
#include "spoolkit/pages/TPrnForm.h"

#include "platform/spooler/Spooler.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WindowPlacement.h"
#include "spoolkit/InstalledPrinters.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardFrame.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/PageFrame.h"
#include "spoolkit/pages/TFormHelpInstPrn.h"
#include "spoolkit/pages/WizardLinks.h"
#include "spoolkit/ports/PortImages.h"
#include "spoolkit/ports/PortNames.h"
#include "spoolkit/ports/PortsContext.h"
#include "spoolkit/ports/PrinterPorts.h"
#include "spoolkit/resources/Pictures.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace kavex::spoolkit {
namespace {

// Column 0 holds the icon, and its data under this role keeps the image index that imageIndex
// reads back.
constexpr int kImageRole = Qt::UserRole;
// The printer column shows what the desktop calls the printer and keeps
// the spooler's name for it under this role.
constexpr int kPrinterNameRole = Qt::UserRole + 1;
constexpr int kPrinterColumn = 1;
constexpr int kPortColumn = 2;

// The row a click or the preselection picked: current and still selected.
QTreeWidgetItem* focusedRow(const QTreeWidget& list)
{
    QTreeWidgetItem* item = list.currentItem();
    // A current item that the user has deselected does not count, so the result is null then, as
    // it is on an empty list.
    return item != nullptr && item->isSelected() ? item : nullptr;
}

// Reads the spooler's name, not the shown name, so ports are changed and proposals stored under
// the name the spooler knows.
QString printerNameOf(const QTreeWidgetItem& row)
{
    return row.data(kPrinterColumn, kPrinterNameRole).toString();
}

}  // namespace

TPrnForm::TPrnForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    createControls();
    // FormCreate runs after createControls because it shows or hides Label9_1 and Label9_2, which
    // exist only then.
    FormCreate();
}

void TPrnForm::createControls()
{
    setUpPage(*this, "PrnForm", QStringLiteral("Printer Setup"), PageMenu::None);
    const HeaderStrip header = addHeaderStrip(*this, QStringLiteral("Select the printer setting"),
                                              QStringLiteral("Please select the printer model which connected with "
                                                             "printer server"));
    Panel1 = header.panel;
    Image1 = header.picture;
    Label8 = header.title;
    Label10 = header.subtitle;

    Label9_1 = addLabel(*this, "Label9_1",
                        QStringLiteral("Please select the printer setting you want to change to \"Remote Port\" and "
                                       "click \"OK\". If you can't find the printer you want to use, this means you "
                                       "don't have the printer driver installed on your PC."),
                        {35, 60, 470, 52});
    // Label9_2 occupies the same rectangle as Label9_1; FormCreate leaves only one of them
    // visible.
    Label9_2 = addLabel(*this, "Label9_2",
                        QStringLiteral("Please select the printer setting you want to change to \"Standard TCP/IP "
                                       "Port\" and click \"OK\". If you can't find the printer you want to use, this "
                                       "means you don't have the printer driver installed on your PC."),
                        {35, 60, 470, 52});
    Label11 = addLabel(*this, "Label11",
                       QStringLiteral("Please select the \"I can't find the printer\" option and click Next for more."),
                       {35, 113, 470, 28});

    RbNoPrn = new QCheckBox(QStringLiteral("I can't find the printer "), this);
    RbNoPrn->setObjectName(QStringLiteral("RbNoPrn"));
    RbNoPrn->setGeometry(40, 143, 300, 20);
    QFont bold = RbNoPrn->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    RbNoPrn->setFont(bold);

    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setAccessibleName(QStringLiteral("Printer settings"));
    ListView->setGeometry(35, 176, 454, 105);
    ListView->setHeaderLabels({QString(), QStringLiteral("Printer"), QStringLiteral("Port")});
    ListView->setColumnWidth(0, 20);
    ListView->setColumnWidth(kPrinterColumn, 216);
    ListView->setColumnWidth(kPortColumn, 210);
    ListView->header()->setSectionsClickable(false);
    ListView->setRootIsDecorated(false);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setIconSize(QSize(16, 16));
    // Each addTopLevelItem inserts one row and so fires this once, which makes LblPrn count the
    // printers; clear removes rows without firing it.
    connect(ListView->model(), &QAbstractItemModel::rowsInserted, this, &TPrnForm::ListViewInsert);

    LabFoundPrnMsg = addLabel(*this, "LabFoundPrnMsg", QStringLiteral("Printer Setting Found"), {71, 300, 250, 18});
    LabFoundPrnMsg->setWordWrap(false);
    makeBold(*LabFoundPrnMsg);
    BtnRefresh = new QPushButton(loadPicture(Picture::RefreshGlyph), QStringLiteral("Refresh"), this);
    BtnRefresh->setObjectName(QStringLiteral("BtnRefresh"));
    BtnRefresh->setGeometry(337, 296, 103, 26);
    // Without this, the Refresh button would become the dialog's default while it has focus and
    // would take the Enter key.
    BtnRefresh->setAutoDefault(false);
    connect(BtnRefresh, &QPushButton::clicked, this, &TPrnForm::BtnRefreshClick);

    // Label1 and LblPrn stay hidden; they only hold the two caption pieces that UpdateFoundMessage
    // joins.
    Label1 = addLabel(*this, "Label1", QStringLiteral("Printer Setting Found:"), {});
    Label1->hide();
    LblPrn = addLabel(*this, "LblPrn", QStringLiteral("0"), {});
    LblPrn->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LblPrn->hide();

    addBevel(*this, "Bevel1");
    Button1 = addButton(*this, "Button1", QStringLiteral("Next >"), ButtonPlace::Next);
    BtnBack = addButton(*this, "BtnBack", QStringLiteral("< Back"), ButtonPlace::Back);
    Button2 = addButton(*this, "Button2", QStringLiteral("Cancel"), ButtonPlace::Cancel);
    // Both Set buttons start hidden in the Back place, but their clicks are still wired to
    // movePrinterTo.
    BtnSet = addButton(*this, "BtnSet", QStringLiteral("Set Remote Port"), ButtonPlace::Back);
    BtnSet->hide();
    BtnLPT = addButton(*this, "BtnLPT", QStringLiteral("Set LPT1"), ButtonPlace::Back);
    BtnLPT->hide();
    connect(Button1, &QPushButton::clicked, this, &TPrnForm::Button1Click);
    connect(BtnBack, &QPushButton::clicked, this, &TPrnForm::BtnBackClick);
    connect(Button2, &QPushButton::clicked, this, &TPrnForm::Button2Click);
    connect(BtnSet, &QPushButton::clicked, this, &TPrnForm::BtnSetClick);
    connect(BtnLPT, &QPushButton::clicked, this, &TPrnForm::BtnLPTClick);
    setTabOrder(Button1, BtnBack);
    setTabOrder(BtnBack, Button2);
    ui::setDialogKeys(*this, *Button1, *Button2);
}

void TPrnForm::FormCreate()
{
    const bool standardTcpIp = usesStandardTcpIpPorts(m_services.system);
    Label9_1->setVisible(!standardTcpIp);
    Label9_2->setVisible(standardTcpIp);
}

void TPrnForm::showEvent(QShowEvent* event)
{
    // Centring and refilling happen before the base showEvent, so the dialog appears already
    // placed and listing the current printers.
    ui::centreOver(*this, mainPage(m_pages));
    FormShow();
    QDialog::showEvent(event);
}

void TPrnForm::FormShow()
{
    RbNoPrn->setChecked(false);
    BtnRefreshClick();
}

void TPrnForm::UpdateFoundMessage()
{
    // No separator is added: with Label1 "Printer Setting Found:" and LblPrn "3", the message
    // reads "Printer Setting Found:3".
    LabFoundPrnMsg->setText(Label1->text() + LblPrn->text());
}

int TPrnForm::imageIndex(const QTreeWidget& list, int row)
{
    const QTreeWidgetItem* item = list.topLevelItem(row);
    // A row past the end gives -1; a row whose column 0 has no image data reads as 0.
    return item != nullptr ? item->data(0, kImageRole).toInt() : -1;
}

void TPrnForm::BtnRefreshClick()
{
    // The counter is reset before the rows are refilled, so a refresh that finds three printers
    // ends at "3" rather than adding to the old count.
    LblPrn->setText(QStringLiteral("0"));
    UpdateFoundMessage();
    ListView->clear();
    FillPrinterList();
}

void TPrnForm::FillPrinterList()
{
    const QString proposal = proposedPrinter(m_pages);
    const std::vector<spooler::PrinterInfo2> printers = installedPrinters(m_services, *this);
    const std::vector<spooler::PrinterDescription> descriptions = m_services.spooler.describePrinters(printers);
    // Printers and descriptions are paired by index; if describePrinters returns fewer entries,
    // the printers past its end are not listed.
    for (std::size_t i = 0; i < printers.size() && i < descriptions.size(); ++i) {
        const spooler::PrinterInfo2& printer = printers[i];
        const QString name = QString::fromStdString(printer.pPrinterName);
        auto* item = new QTreeWidgetItem(
            {QString(), QString::fromStdString(descriptions[i].shownName), QString::fromStdString(printer.pPortName)});
        item->setData(kPrinterColumn, kPrinterNameRole, name);
        // Only the exact port name kRemotePort gets image 1; every other port, TCP/IP ones
        // included, gets 0.
        const int image = printer.pPortName == kRemotePort ? 1 : 0;
        item->setData(0, kImageRole, image);
        item->setIcon(0, portImage(image));
        ListView->addTopLevelItem(item);
        // setCurrentItem also selects the row in single-selection mode, so focusedRow returns it
        // and Next works without a click; if two names matched, the later row would win.
        if (name == proposal) {
            ListView->setCurrentItem(item);
            ListView->setFocus();
        }
    }
}

void TPrnForm::ListViewInsert()
{
    // The count lives as text in LblPrn, so it is parsed, incremented and written back: "2"
    // becomes "3".
    LblPrn->setText(QString::number(LblPrn->text().toInt() + 1));
    UpdateFoundMessage();
}

void TPrnForm::Button1Click()
{
    // The check box takes precedence over any selected row; the help page opens modally and this
    // page is not closed here.
    if (RbNoPrn->isChecked()) {
        m_services.ui.showModal(*m_pages.FormHelpInstPrn);
        return;
    }
    if (const QTreeWidgetItem* row = focusedRow(*ListView)) {
        // The proposal is overwritten before accept, so whoever reads it after this dialog returns
        // gets the chosen spooler name.
        setProposedPrinter(m_pages, printerNameOf(*row));
        accept();
        return;
    }
    // With no selected row, the information box has no parent window and the dialog stays open.
    m_services.ui.messageBox(nullptr, QStringLiteral("Please select a printer setting."), QStringLiteral("Information"),
                             ui::MB_OK | ui::MB_ICONINFORMATION);
}

void TPrnForm::BtnBackClick()
{
    reject();
}

void TPrnForm::Button2Click()
{
    endWizard(m_pages);
}

void TPrnForm::BtnSetClick()
{
    // Under standard TCP/IP ports, the target is the port already chosen in the record of pages;
    // otherwise it is kRemotePort.
    if (usesStandardTcpIpPorts(m_services.system))
        movePrinterTo(selectedTcpPort(m_pages).toStdString());
    else
        movePrinterTo(kRemotePort);
}

void TPrnForm::BtnLPTClick()
{
    movePrinterTo(kParallelPort);
}

void TPrnForm::movePrinterTo(std::string_view port)
{
    const QTreeWidgetItem* row = focusedRow(*ListView);
    // Without a focused row the first printer is moved; with an empty list nothing happens.
    if (row == nullptr)
        row = ListView->topLevelItem(0);
    if (row == nullptr)
        return;
    PrinterPorts ports({m_services.spooler, m_services.registry, m_services.system, m_services.files,
                        m_services.ui, mainPage(m_pages)});
    ports.SetPrinterPort(PortChangeCaller::PrinterList, printerNameOf(*row).toStdString(), std::string(port));
    // The list is refilled after the call, so the port column, icons and count show the spooler's
    // state again.
    BtnRefreshClick();
}

}  // namespace kavex::spoolkit
