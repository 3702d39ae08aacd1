#pragma once
// Explains that the print server is on another subnet than the PC; "Done"
// ends the wizard.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;

class TFormHelpNetError : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TFormHelpNetError(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The controls, by their designed names.
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void BtnNextClick();
    void BtnBackClick();
    void Button1Click();

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
