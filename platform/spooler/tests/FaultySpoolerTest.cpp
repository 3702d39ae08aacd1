/*
 * Tests the wrapper that forwards calls to an embedded spooler holding one printer, Alpha, and
 * fails chosen calls with chosen errors. The first test reaches each failure branch of the
 * two-call listing. The second checks that queued failures are used up in order and that every
 * call is counted, failed ones too.
 */
#include "platform/spooler/FaultySpooler.h"

#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"
#include "platform/spooler/EmbeddedSpooler.h"
#include "platform/spooler/SpoolerListing.h"

#include <gtest/gtest.h>

namespace kavex::spooler {
namespace {

using testing::TemporaryFolder;

class SpoolerFaultInjectionTest : public ::testing::Test
{
protected:
    SpoolerFaultInjectionTest()
    {
        // Alpha exists in every test, so any listing that gets through returns exactly one record.
        PrinterInfo2 alpha;
        alpha.pPrinterName = "Alpha";
        alpha.pPortName = "LPT1:";
        m_embedded.addPrinter(alpha);
    }

    TemporaryFolder m_machine;
    registry::Store m_store{m_machine.path()};
    EmbeddedSpooler m_embedded{m_store, m_machine.path()};
    FaultySpooler m_spooler{m_embedded};
};

TEST_F(SpoolerFaultInjectionTest, EachBranchOfTheTwoCallRuleCanBeProduced)
{
    struct Case
    {
        const char* name;
        SpoolerCall call;
        win32::LONG error;
        TwoCallOutcome outcome;
    };
    // Each case maps one injected failure to the outcome the listing reports; a sizing call that
    // returns success without asking for bytes gives NothingToReturn.
    const Case cases[] = {
        {"sizing reports nothing", SpoolerCall::EnumPrintersSizing, win32::ERROR_SUCCESS,
         TwoCallOutcome::NothingToReturn},
        {"sizing fails", SpoolerCall::EnumPrintersSizing, win32::ERROR_ACCESS_DENIED, TwoCallOutcome::SizingFailed},
        {"second call fails", SpoolerCall::EnumPrinters, win32::ERROR_NOT_ENOUGH_MEMORY, TwoCallOutcome::CallFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_spooler.failNext(c.call, c.error);
        const auto failed = listLocalPrinters(m_spooler);
        EXPECT_EQ(failed.outcome, c.outcome);
        EXPECT_EQ(failed.error, c.error);
        EXPECT_TRUE(failed.value.empty());
        // One failure each: the next listing reaches the spooler again.
        EXPECT_EQ(listLocalPrinters(m_spooler).value.size(), 1u);
    }
}

TEST_F(SpoolerFaultInjectionTest, FailuresAreUsedInOrderAndCallsAreCounted)
{
    // A count of 2 fails two opens, so the third reaches the embedded spooler; a failed open
    // writes 0 to the handle, and all three opens are counted.
    m_spooler.failNext(SpoolerCall::OpenPrinter, win32::ERROR_ACCESS_DENIED, 2);
    PrinterHandle handle = 7;
    EXPECT_EQ(m_spooler.openPrinter("Alpha", nullptr, handle), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(m_spooler.openPrinter("Alpha", nullptr, handle), win32::ERROR_ACCESS_DENIED);
    ASSERT_EQ(m_spooler.openPrinter("Alpha", nullptr, handle), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.calls(SpoolerCall::OpenPrinter), 3);

    // A failed close still releases the printer underneath.
    m_spooler.failNext(SpoolerCall::ClosePrinter, win32::ERROR_INVALID_HANDLE);
    EXPECT_EQ(m_spooler.closePrinter(handle), win32::ERROR_INVALID_HANDLE);
    // The embedded spooler no longer knows the handle, which shows that the wrapper closed it even
    // though it reported failure.
    EXPECT_EQ(m_embedded.closePrinter(handle), win32::ERROR_INVALID_HANDLE);
    EXPECT_EQ(m_spooler.calls(SpoolerCall::SetPrinter), 0);
}

}  // namespace
}  // namespace kavex::spooler
