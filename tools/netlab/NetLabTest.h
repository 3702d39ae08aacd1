#pragma once
// A GoogleTest fixture that gives each test a fresh lab. When the lab cannot
// be created the test fails and says why, or is skipped (Requirements.h).

#include "tools/netlab/NetLab.h"

#include <gtest/gtest.h>

#include <memory>

namespace kavex::netlab {

class NetLabTest : public ::testing::Test {
protected:
    void SetUp() override;
    NetLab& lab() { return *lab_; }
    // A fixture that needs another lab says so here.
    virtual NetLabOptions labOptions() const { return {}; }

private:
    std::unique_ptr<NetLab> lab_;
};

}  // namespace kavex::netlab
