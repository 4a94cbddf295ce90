// The launcher's two windows as a screen reader meets them: the launcher panel, assembled
// as the scene tests assemble it, with "budget" typed (its result rows and the footer's
// actions), and the settings window over settings kept in memory, named as the
// application names it. Both views are built as the application builds them, at start,
// before the accessibility bus answers. Prints "ready" once both windows are shown.
#include "KestrovaneCompositionTests/Launcher/LauncherScenePanelAssembly.hpp"
#include "SceneShots/SceneShotStates.hpp"
#include "SettingsFeature/Views/SettingsView.hpp"
#include "SettingsFeatureTests/SettingsModelHarness.hpp"

#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>

using namespace kestrovane;
using namespace kestrovane::test;

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    LauncherScenePanelAssembly panel;
    furnishSceneFixture(panel);
    panel.prepare();

    SettingsHarness settings;
    QQuickWindow settingsWindow;
    settingsWindow.setTitle(QStringLiteral("Kestrovane Settings"));
    QString error;
    auto view = SettingsView::make(platformQmlEngine(), {.model = *settings.model, .beep = [] {}}, error);
    if (!view.root) {
        std::fprintf(stderr, "AccessibleWindowsFixture: %s\n", qPrintable(error));
        return 1;
    }
    view.root->setParentItem(settingsWindow.contentItem());
    view.root->setSize(QSizeF(890, 770));
    settingsWindow.resize(890, 770);
    settingsWindow.show();

    panel.controller->show(LauncherPresentationRequest::Home{});
    panel.settle();
    panel.f.type("budget");
    panel.settle();

    std::printf("ready\n");
    std::fflush(stdout);
    const auto status = QApplication::exec();
    view.root.reset(); // before the window it sits in
    return status;
}
