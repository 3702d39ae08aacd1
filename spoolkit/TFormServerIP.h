#pragma once
// The small dialog for typing the print server's address by hand; "OK"
// stores it as the server address.

#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardPages.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavex::spoolkit {

class TFormServerIP : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the dialog.
    TFormServerIP(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // "Cancel" and Escape: the server list learns that nothing was typed.
    void reject() override;

    QLabel* Label3 = nullptr;
    QLineEdit* EdIP = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void FormShow();
    void BtnOKClick();

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
