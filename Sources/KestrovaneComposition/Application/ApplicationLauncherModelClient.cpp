/*
 * Wraps a launcher model in two closures that share its ownership, so the model lives at least as
 * long as either of them.
 */
#include "KestrovaneComposition/Application/ApplicationLauncherModelClient.hpp"

#include "LauncherFeature/Interaction/LauncherModel.hpp"

namespace kestrovane {

ApplicationLauncherModelClient ApplicationLauncherModelClient::live(std::shared_ptr<LauncherModel> model) {
    return {
        .refreshIndex = [model] { model->refreshIndex(); },
        .resetOnNextPresentation = [model] { model->resetOnNextPresentation(); },
    };
}

} // namespace kestrovane
