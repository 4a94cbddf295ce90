#include "Platform/Confetti/ConfettiEmitterViewModel.hpp"
#include "Platform/Windows/KestrovanePlatformBundle.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QQmlComponent>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;
using kestrovane::testing::qtGuiTestApplication;

TEST(ConfettiEmitterViewTests, LoadsOneParticleSystemPerEmitter) {
    if (qtGuiTestApplication() == nullptr) {
        GTEST_SKIP() << "needs a GUI application";
    }
    QQmlComponent component(&platformQmlEngine(), KestrovanePlatformBundle::url("ConfettiEmitterView.qml"));
    const auto layers = confettiEmitterViewLayers(QSizeF(800, 600), [](double low, double) { return low; });
    std::unique_ptr<QObject> view(component.createWithInitialProperties({{"layers", layers}}));
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    int systems = 0;
    for (auto* child : qobject_cast<QQuickItem*>(view.get())->childItems()) {
        systems += child->inherits("QQuickParticleSystem") ? 1 : 0;
    }
    EXPECT_EQ(systems, 2);
}
