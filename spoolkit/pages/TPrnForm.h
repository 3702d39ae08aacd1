#pragma once
// The installed-printer list: every local printer with its port, the
// redirection page's proposal preselected. "Next >" hands the chosen name
// back to the redirection page, which moves that printer.

#include <QDialog>

#include <string_view>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;

class TPrnForm : public QDialog
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TPrnForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);

    // LabFoundPrnMsg becomes Label1's caption followed by LblPrn's; the main
    // page calls it again once a language file has replaced those captions.
    void UpdateFoundMessage();

    // The image of a row: 1 for a printer on "Remote Port", 0 for any other,
    // -1 when there is no such row.
    static int imageIndex(const QTreeWidget& list, int row);

    // The controls, by their designed names; the language file and the main
    // page's Japanese character set reach them.
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label9_1 = nullptr;
    QLabel* Label9_2 = nullptr;
    QLabel* Label11 = nullptr;
    QCheckBox* RbNoPrn = nullptr;
    QTreeWidget* ListView = nullptr;
    QLabel* LabFoundPrnMsg = nullptr;
    QPushButton* BtnRefresh = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LblPrn = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BtnSet = nullptr;
    QPushButton* BtnLPT = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void FormCreate();
    void FormShow();
    void BtnRefreshClick();
    void FillPrinterList();
    void ListViewInsert();
    void Button1Click();
    void BtnBackClick();
    void Button2Click();
    void BtnSetClick();
    void BtnLPTClick();
    void movePrinterTo(std::string_view port);

    const SpoolkitServices& m_services;
    WizardPages& m_pages;
};

}  // namespace kavex::spoolkit
