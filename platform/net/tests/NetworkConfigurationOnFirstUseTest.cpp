/*
 * Checks that NetworkConfigurationOnFirstUse calls its factory lazily and only once, forwarding
 * each call to the backend that factory made.
 */
#include "platform/net/NetworkConfigurationOnFirstUse.h"

#include <gtest/gtest.h>

namespace kavex::net {
namespace {

class OneAdapter final : public NetworkConfiguration
{
public:
    bool mayChange() override { return true; }
    std::vector<NetworkAdapter> adapters() override { return {adapter}; }
    std::optional<Ipv4Settings> settings(const NetworkAdapter&) override { return std::nullopt; }
    ApplyOutcome apply(const NetworkAdapter&, const Ipv4Settings&, const Ipv4Settings&) override { return {}; }
    // This distinct text shows that restart reached this backend.
    std::optional<QString> restart(const NetworkAdapter&) override { return QStringLiteral("restarted"); }

    NetworkAdapter adapter{"eth0", "eth0", QStringLiteral("Wired")};
};

TEST(NetworkConfigurationOnFirstUse, MakesTheBackendOnceWhenFirstAskedAndNotBefore)
{
    int made = 0;
    NetworkConfigurationOnFirstUse configuration([&made] {
        ++made;
        return std::make_unique<OneAdapter>();
    });
    // Construction alone must not call the factory.
    EXPECT_EQ(made, 0);
    ASSERT_EQ(configuration.adapters().size(), 1u);
    EXPECT_EQ(configuration.adapters().front().interfaceName, "eth0");
    EXPECT_TRUE(configuration.mayChange());
    EXPECT_EQ(configuration.restart({}), QStringLiteral("restarted"));
    // Four forwarded calls and a single factory call show that the first backend is reused.
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace kavex::net
