#pragma once

#include <gtest/gtest.h>

namespace kestrovane::test {

// A test that needs the GUI application: skipped when the process already runs a plain
// core application. Fixtures that prepare more do it in `setUpGui`, which runs only
// once the application is there.
class QtGuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    virtual void setUpGui() {}
};

} // namespace kestrovane::test
