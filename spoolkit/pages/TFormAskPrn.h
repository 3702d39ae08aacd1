#pragma once
// Shown when no PC printer matches the print server's printer: install a
// driver, or pick an installed printer by hand.

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;

class TFormAskPrn : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TFormAskPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // The controls, by their designed names. Label1 and LblPrn are hidden
    // parts of the heading, translated on their own.
    QLabel* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* LabPrnNotFound = nullptr;
    QLabel* Label4_1 = nullptr;
    QLabel* Label4_2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RbInst = nullptr;
    QRadioButton* RbPick = nullptr;
    QFrame* PanelInst = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label8 = nullptr;
    QFrame* PanelPick = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LblPrn = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void FormCreate();
    void FormShow();
    void RbInstEnter();
    void RbPickEnter();
    void BtnNextClick();
    void Button2Click();
    void Button3Click();

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
