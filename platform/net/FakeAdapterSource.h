#pragma once
// An AdapterSource for tests: answers with the adapters or the error it holds.

#include "platform/net/AdapterSource.h"

namespace kavex::net {

class FakeAdapterSource : public AdapterSource
{
public:
    std::vector<AdapterInfo> adapters;
    win32::LONG error = win32::ERROR_SUCCESS;

    win32::LONG getAdaptersInfo(std::vector<AdapterInfo>& out) const override
    {
        out = error == win32::ERROR_SUCCESS ? adapters : std::vector<AdapterInfo>();
        return error;
    }
};

}  // namespace kavex::net
