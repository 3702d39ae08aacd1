#pragma once
// The adapters of this machine, from QNetworkInterface. It only reads the
// interfaces; nothing is sent. Windows answers ERROR_NO_DATA for a PC without
// adapters; this answers success with an empty list, so that a program that
// polls the adapters does not raise the same error box over and over.

#include "platform/net/AdapterSource.h"

namespace kavex::net {

class SystemAdapterSource : public AdapterSource
{
public:
    win32::LONG getAdaptersInfo(std::vector<AdapterInfo>& adapters) const override;
};

}  // namespace kavex::net
