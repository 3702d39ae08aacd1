#pragma once
// ProxySettings for tests: reads the state it holds; an added exception goes
// in front of its list unless the test set a failure.

#include "platform/proxy/ProxySettings.h"

namespace kavex::proxy {

class FakeProxySettings : public ProxySettings {
public:
    ProxyState state;
    std::optional<QString> failure;

    ProxyState read() override { return state; }

    std::optional<QString> addException(const std::string& exception) override
    {
        if (!failure)
            state.exceptions.insert(state.exceptions.begin(), exception);
        return failure;
    }
};

}  // namespace kavex::proxy
