#pragma once
// The server list: every print server that answered, filled from the device
// table once a second, servers with a printer first. "Next >" or an address
// typed through "Manual Set IP" becomes the search page's chosen server.

#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardPages.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace kavex::spoolkit {

class TBrowVyroForm : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TBrowVyroForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // 1 when the manual address dialog was left with "Cancel".
    int ManualCancelled = 0;

    // Servers with a printer sort before servers without; servers of the
    // same kind compare equal and keep the order they arrived in.
    static bool ListViewCompare(const QTreeWidgetItem& first, const QTreeWidgetItem& second);

    void Timer1Timer();

    QFrame* Panel3 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* BtnManual = nullptr;
    QTreeWidget* ListView = nullptr;
    QLabel* LabFoundMsg = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LblVYRO = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* BtnBrowse = nullptr;
    QPushButton* BtnSet = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* Timer1 = nullptr;

    // "< Back" and the close box alike hand the watch back to the search
    // page.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    void FormShow();
    void FormClose();
    void resetCount();
    void ListViewInsert();
    void sortList();
    void BtnSetClick();
    void BtnBrowseClick();
    void BtnManualClick();
    void BtnBackClick();
    void Button1Click();
    // Writes the chosen server into the search page's labels and readies its "Next >".
    void chooseServer(const QString& product, const QString& address, const QString& printer);

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
