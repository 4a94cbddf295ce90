/*
 * Runs a table of user settings, OpenGL renderer names and direct-rendering flags through the
 * backend choice and compares both flags of each result.
 */
#include "Platform/Windows/SceneGraphBackend.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(SceneGraphBackendTests, SoftwareRasterisersGetTheSoftwareBackendUnlessTheUserChose) {
    struct Case {
        const char* name;
        std::optional<std::string> userBackend;
        std::optional<std::string> glRenderer;
        SceneGraphBackendChoice expected;
        bool lacksDirectRendering = false;
    };
    // The first expected flag is true only where the user chose nothing and drawing would be
    // rasterised. The "no OpenGL" and "no direct rendering" rows differ in the last input alone,
    // which turns {false, false} into {true, false}. A value of "rhi" gives {false, true} even on
    // a rasteriser.
    const Case cases[] = {
        {"llvmpipe", std::nullopt, "llvmpipe (LLVM 15.0.6, 256 bits)", {true, false}},
        {"softpipe", std::nullopt, "softpipe", {true, false}},
        {"swrast", std::nullopt, "Mesa DRI swrast", {true, false}},
        {"GPU", std::nullopt, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", {false, true}},
        {"no OpenGL", std::nullopt, std::nullopt, {false, false}},
        {"empty variable is unset", "", "llvmpipe (LLVM 15.0.6, 256 bits)", {true, false}},
        {"user's software", "software", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", {false, false}},
        {"user's rhi on llvmpipe", "rhi", "llvmpipe (LLVM 15.0.6, 256 bits)", {false, true}},
        // A server without direct rendering is not probed: its OpenGL is a rasteriser.
        {"no direct rendering", std::nullopt, std::nullopt, {true, false}, true},
        {"user's rhi without direct rendering", "rhi", std::nullopt, {false, true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseSceneGraphBackend(c.userBackend, c.glRenderer, c.lacksDirectRendering), c.expected);
    }
}
