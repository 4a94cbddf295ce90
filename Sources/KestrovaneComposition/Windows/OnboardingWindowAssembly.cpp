/*
 * Builds the controller of the onboarding window from the shared platform and the caller's
 * clients. The view itself is made when the controller calls makeContent with its inputs, which
 * adds the folder of lost settings, if there is one, and then loads the QML. The shared platform
 * is captured by reference and must outlive the controller.
 */
#include "KestrovaneComposition/Windows/OnboardingWindowAssembly.hpp"

#include "KestrovaneComposition/Root/SharedPlatform.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "OnboardingFeature/Views/OnboardingView.hpp"
#include "OnboardingFeature/Views/OnboardingViewAdapter.hpp"
#include "Platform/Setup/Onboarding/OnboardingMediaAccessLive.hpp"
#include "Platform/Setup/Onboarding/OnboardingWindowController.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QDBusConnection>
#include <QPointer>
#include <QQuickItem>

namespace kestrovane {
namespace {

// Loads the view and returns its root together with the callables for appearing and disappearing.
// A failed load is logged and gives default content without a root, so the caller has to reckon
// with that.
OnboardingWindowContent makeOnboardingContent(const KestrovaneIconClient& icons, OnboardingViewInputs inputs) {
    // The music step shows the players' icons; on a first run it opens before the launcher.
    IconImageProvider::installUnlessPresent(platformQmlEngine(), icons);
    QString error;
    // A missing root is the sign of failure; the error text is used only for the log.
    auto view = OnboardingView::make(platformQmlEngine(), std::move(inputs), error);
    if (!view.root) {
        Logger("Onboarding").error("the onboarding view did not load: " + error.toStdString());
        return {};
    }
    // The adapter is not owned here. QPointer becomes null when the object is destroyed, so a call
    // to appear or disappear that comes after the view has gone does nothing, where a raw pointer
    // would dangle.
    const QPointer<OnboardingViewAdapter> adapter(view.adapter);
    return {
        .root = std::move(view.root),
        .appeared =
            [adapter] {
                if (adapter) {
                    adapter->appear();
                }
            },
        .disappeared =
            [adapter] {
                if (adapter) {
                    adapter->disappear();
                }
            },
    };
}

} // namespace

std::unique_ptr<OnboardingWindowController>
makeOnboardingWindowController(SharedPlatform& shared, ApplicationActivationCoordinator& activation,
                               OnboardingStateClient state, OnboardingPermissionsClient permissions,
                               std::function<void()> refreshIndex, std::function<void(bool)> onboardingFinished,
                               std::function<void()> showShortcutSetup) {
    return std::make_unique<OnboardingWindowController>(OnboardingWindowController::Dependencies{
        .activationCoordinator = activation,
        .state = std::move(state),
        .permissions = std::move(permissions),
        .mediaAccess = OnboardingMediaAccessLive::make({
            .main = shared.main,
            .pool = shared.pool,
            .workspace = shared.workspace,
            .defaults = shared.userDefaults,
            .automation = AutomationPermissionClient::live(shared.main),
            .busConnectionName = QDBusConnection::sessionBus().name().toStdString(),
        }),
        .onRefreshIndex = std::move(refreshIndex),
        // The services start either way; only a user who finished is offered the shortcut setup.
        .onComplete =
            [onboardingFinished = std::move(onboardingFinished),
             showShortcutSetup = std::move(showShortcutSetup)](bool didFinish) {
                // The argument is false whether or not the user finished; didFinish decides only
                // about the second call. This call comes first, so the setup is not opened before
                // the application has heard that onboarding is over.
                onboardingFinished(false);
                if (didFinish) {
                    showShortcutSetup();
                }
            },
        .makeContent =
            [&shared](OnboardingViewInputs inputs) {
                // Onboarding shows again because the settings were lost: its first page says so.
                if (const auto& lost = shared.userDefaults.setAsideWhenLoaded()) {
                    // The page gets the folder that holds the kept file, not the file:
                    // /home/u/app/kept.json gives /home/u/app, before the home part is
                    // abbreviated. A native path on Linux need not be valid UTF-8, so its bytes
                    // are converted before they are used as text. When nothing was set aside, the
                    // inputs pass through unchanged.
                    inputs.keptSettingsFolder =
                        PathResolver::abbreviatingTilde(lossyUTF8(lost->keptAs.parent_path().native()));
                }
                return makeOnboardingContent(shared.icons, std::move(inputs));
            },
    });
}

} // namespace kestrovane
