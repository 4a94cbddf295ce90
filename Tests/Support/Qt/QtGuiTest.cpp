/*
 * When no GUI application exists, the skip returns at once, so `setUpGui` never runs.
 */
#include "Support/Qt/QtGuiTest.hpp"

#include "Support/Qt/QtTestApplication.hpp"

namespace kestrovane::test {

void QtGuiTest::SetUp() {
    if (qtGuiTestApplication() == nullptr) {
        GTEST_SKIP() << "needs a GUI application";
    }
    setUpGui();
}

} // namespace kestrovane::test
