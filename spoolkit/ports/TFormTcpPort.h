#pragma once
// The Standard TCP/IP port chooser: lists the ports, lets the user mark one or
// add one through the spooler's port dialog, and keeps the choice of "OK" in
// SelectedPort. Created once at start, shown modally by the install step.

#include "spoolkit/ports/TcpPortChooser.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kavex::spooler {
class AddPortPrompt;
class Spooler;
}
namespace kavex::ui {
class Ui;
}

namespace kavex::spoolkit {

class TFormTcpPort : public QDialog, public TcpPortChooser
{
    Q_OBJECT

public:
    // The spooler, the box service and the port dialog must outlive the chooser.
    TFormTcpPort(spooler::Spooler& spooler, ui::Ui& ui, spooler::AddPortPrompt& addPortPrompt,
                 QWidget* parent = nullptr);

    std::string chooseTcpPort(const std::vector<std::string>& ports, const std::string& serverAddress) override;

    // The port "OK" took; empty until then.
    QString SelectedPort;

    // The image a row shows: 1 marks the selected row, 0 every other.
    static int imageIndex(const QTreeWidget& list, int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void FormCreate();
    void FormShow();
    void fillList(const std::vector<std::string>& ports);
    void ListView1SelectItem();
    void btnAddClick();
    void btnOKClick();
    void btnCancelClick();

    spooler::Spooler& m_spooler;
    ui::Ui& m_ui;
    spooler::AddPortPrompt& m_addPortPrompt;
    // -1 when no row has been picked since the list was last shown or filled.
    int m_selectedRow = -1;

    QLabel* Label1 = nullptr;
    QLabel* LabPortMsg = nullptr;
    QLabel* Label2 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace kavex::spoolkit
