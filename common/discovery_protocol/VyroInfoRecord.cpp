#include "common/discovery_protocol/VyroInfoRecord.h"

#include "common/discovery_protocol/TruncatingCopy.h"

namespace kavex::protocol {
namespace {

// The fields both layouts share, around the layout's own ones; bFlag last.
template <class Record, class FillOwnFields>
void fillShared(Record& record, std::string_view address, const PacketBuffer& answer, FillOwnFields fillOwnFields)
{
    copyTruncated(record.product, productNameOf(answer));
    copyTruncated(record.vyroIP, address);
    fillOwnFields();
    record.bFlag = 1;
}

}  // namespace

std::string_view productNameOf(const PacketBuffer& answer)
{
    switch (readHeader(answer).ModelCode) {
    case MODEL_CODE_QN7A1:
        return "QN7A1";
    case MODEL_CODE_QN7B0:
        return "QN7B0";
    default:
        return textAt(answer, PRODUCT_NAME_OFFSET, sizeof(DeviceInfoBlock::ProductName));
    }
}

void fillRecord(VyroInfoRecord& record, std::string_view address, const PacketBuffer& answer)
{
    fillShared(record, address, answer, [&] {
        copyTruncated(record.printer, textAt(answer, PRINTER_NAME_OFFSET, sizeof(DeviceInfoBlock::PrinterName)));
        copyTruncated(record.ssid, textAt(answer, SSID_OFFSET, sizeof(DeviceInfoBlock::SSID)));
        copyTruncated(record.subnetMask, textAt(answer, SUBNET_MASK_OFFSET, sizeof(DeviceInfoBlock::SubnetMask)));
    });
}

void fillRecord(WizardVyroInfoRecord& record, std::string_view address, const PacketBuffer& answer)
{
    fillShared(record, address, answer, [&] {
        // Not bounded by the PrinterName field: an unterminated name runs on
        // into the fields after it.
        copyTruncated(record.printer, textAt(answer, PRINTER_NAME_OFFSET, sizeof record.printer));
    });
}

}  // namespace kavex::protocol
