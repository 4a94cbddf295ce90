#pragma once

#include "LauncherScenePanelAssembly.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <gtest/gtest.h>

namespace kestrovane::test {

// The launcher scene's real views in the real panel, offscreen, for one test each.
class LauncherScenePanelHarness : public QtGuiTest, protected LauncherScenePanelAssembly {
protected:
    void setUpGui() override {
        prepare();
        ASSERT_NE(root, nullptr);
    }

    void TearDown() override { controller.reset(); }
};

} // namespace kestrovane::test
