/*
 * Loads the confetti view's QML with real layer data and checks that each of the two emitters gets
 * its own particle system.
 */
#include "Platform/Confetti/ConfettiEmitterViewModel.hpp"
#include "Platform/Confetti/ConfettiPieceImageProvider.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include "Support/Qt/QtGuiTest.hpp"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;

using ConfettiEmitterViewTests = QtGuiTest;

TEST_F(ConfettiEmitterViewTests, LoadsOneParticleSystemPerEmitter) {
    const auto layers = confettiEmitterViewLayers(QSizeF(800, 600), [](double low, double) { return low; });
    // Comes before the view is created, so image addresses can be resolved while it loads.
    ConfettiPieceImageProvider::installUnlessPresent(platformQmlEngine());
    QString error;
    const auto view = createPlatformQmlView("Confetti/ConfettiEmitterView.qml", {{"layers", layers}}, error);
    ASSERT_NE(view, nullptr) << error.toStdString();
    int systems = 0;
    for (auto* child : view->childItems()) {
        // Asks by class name, since Qt declares this type only in private headers.
        systems += child->inherits("QQuickParticleSystem") ? 1 : 0;
    }
    EXPECT_EQ(systems, 2);
}
