#include "spoolkit/tests/WizardTestMachine.h"

#include "common/discovery_protocol/tests/TestDatagrams.h"
#include "platform/spooler/AddPortPrompt.h"
#include "platform/spooler/SpoolerListing.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/ports/StandardTcpIpPorts.h"

#include <QTest>

#include <algorithm>
#include <stdexcept>

namespace kavex::spoolkit::testing {

int ScriptedUi::showModal(QDialog& dialog)
{
    if (programEnded())
        return FakeUi::showModal(dialog);
    const int recorded = FakeUi::showModal(dialog);
    const auto action = onModal.find(dialog.objectName());
    return action == onModal.end() ? recorded : action->second(dialog);
}

WizardTestMachine::WizardTestMachine()
{
    adapters.adapters = {{"eth0", "Wired", 2, {{"192.0.2.1", "255.255.255.0"}}}};
}

void WizardTestMachine::answerFrom(const std::string& address, const std::string& product,
                                   const std::string& printer)
{
    TMainForm::WizardClient& client = wizard.mainForm().client();
    const std::size_t before = client.snapshot().size();
    protocol::testing::LoopbackSocket device(address);
    device.sendTo(sockets.boundPort(), protocol::testing::datagramOf(protocol::testing::answerNamed(product, printer)));
    if (!QTest::qWaitFor([&] { return client.snapshot().size() > before; }, 5000))
        throw std::runtime_error("the answer from " + address + " was not stored");
}

void WizardTestMachine::runWindows98WithMonitorSource()
{
    runWindows98();
    putSource("C:\\Kavex", "vyromon", MonitorBuild::Version5);
    putSource("C:\\Kavex", "lprmon", MonitorBuild::Version5);
    setAppPath("Kavex Wireless Router Utilities", "C:\\Kavex");
}

std::string WizardTestMachine::addStandardTcpIpPort(const std::string& address)
{
    struct Typed : spooler::AddPortPrompt {
        std::string address;
        std::optional<std::string> printerNameOrAddress() override { return address; }
    } typed;
    typed.address = address;
    const std::vector<std::string> before = standardTcpIpPortNames(spooler::listPorts(embedded).value);
    if (embedded.addPort(spooler::kStandardTcpIpPortMonitorName, typed) != win32::ERROR_SUCCESS)
        throw std::runtime_error("cannot add a port for " + address);
    for (const std::string& name : standardTcpIpPortNames(spooler::listPorts(embedded).value)) {
        if (std::find(before.begin(), before.end(), name) == before.end())
            return name;
    }
    throw std::runtime_error("the port for " + address + " is not listed");
}

std::vector<std::string> WizardTestMachine::modalPages() const
{
    std::vector<std::string> names;
    for (const QString& name : scriptedUi.modalDialogs())
        names.push_back(name.toStdString());
    return names;
}

std::vector<std::string> WizardTestMachine::boxes() const
{
    std::vector<std::string> texts;
    for (const ui::MessageBoxRecord& box : scriptedUi.boxes())
        texts.push_back(box.text.toStdString());
    return texts;
}

}  // namespace kavex::spoolkit::testing
