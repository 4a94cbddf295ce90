/*
 * Checks value equality for camera state: a phase compares by its case and, when unavailable, by
 * its failure, and a frame by the image it holds and its sequence number.
 */
#include "CameraFeature/CameraFrame.hpp"
#include "CameraFeature/CameraValues.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

TEST(CameraValuesTest, PhasesAreEqualByCaseAndFailure) {
    const CameraPhase stopped{CameraPhase::Unavailable{CameraFailure::previewStopped}};
    EXPECT_EQ(stopped, (CameraPhase{CameraPhase::Unavailable{CameraFailure::previewStopped}}));
    EXPECT_NE(stopped, (CameraPhase{CameraPhase::Unavailable{CameraFailure::noCameraAvailable}}));
    EXPECT_NE(stopped, (CameraPhase{CameraPhase::Previewing{}}));
    EXPECT_EQ(stopped.name(), "unavailable");
    EXPECT_EQ(CameraPhase{}.name(), "permissionRequired");
}

TEST(CameraValuesTest, FramesAreEqualByPictureObjectAndSequence) {
    const auto image = std::make_shared<const CameraImage>();
    const CameraFrame frame{image, 3};
    EXPECT_EQ(frame, (CameraFrame{image, 3}));
    EXPECT_NE(frame, (CameraFrame{image, 4}));
    // The copied image has the same content at a new address, so this fails if frames compare
    // pictures instead of pointers.
    EXPECT_NE(frame, (CameraFrame{std::make_shared<const CameraImage>(*image), 3}));
}

} // namespace
} // namespace kestrovane
