#include "LauncherFeature/Search/LauncherDynamicCommandCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

LauncherDynamicCommandCoordinator::LauncherDynamicCommandCoordinator(Dependencies dependencies)
    : translation_(std::move(dependencies.translation)), weather_(std::move(dependencies.weather)),
      tracking_(std::move(dependencies.tracking)), calculatorCommand_(std::move(dependencies.calculatorCommand)),
      storeImportCommand_(std::move(dependencies.storeImportCommand)) {
    // The features are owned here and their handlers cleared on destruction, so a
    // handler never outlives `this`.
    for (auto* source : sources()) {
        source->setOnCommandsChange([this](bool preferFirst) { commandsChanged(preferFirst); });
    }
}

LauncherDynamicCommandCoordinator::~LauncherDynamicCommandCoordinator() {
    for (auto* source : sources()) {
        source->setOnCommandsChange([](bool) {});
    }
}

void LauncherDynamicCommandCoordinator::setOnCommandsChange(std::function<void(bool)> handler) {
    assertMainThread();
    onCommandsChange_ = handler ? std::move(handler) : [](bool) {};
}

LauncherDynamicCommandSnapshot LauncherDynamicCommandCoordinator::snapshot(const std::string& query, bool isRootList) {
    assertMainThread();
    // The weather follows the text even inside a scope; translation and tracking
    // lookups run only at the root list.
    weather_->setActiveQuery(query, isRootList);
    tracking_->refreshSavedPackages(isRootList);
    translation_->setActiveQuery(query, isRootList);
    tracking_->setActiveQuery(query, isRootList);

    LauncherDynamicCommandSnapshot snapshot;
    if (text::trimmed(query).empty()) {
        snapshot.savedTracking = tracking_->savedCommands();
        return snapshot;
    }
    const auto add = [&snapshot](std::optional<LauncherCommand> answer) {
        if (answer) {
            snapshot.inlineAnswers.push_back(std::move(*answer));
        }
    };
    add(translation_->command(query));
    add(calculatorCommand_(query));
    add(weather_->command(query));
    add(tracking_->command(query));
    snapshot.savedTracking = tracking_->savedCommands();
    add(storeImportCommand_(query));
    return snapshot;
}

bool LauncherDynamicCommandCoordinator::hasCalculatorAnswer(const std::string& query) const {
    return calculatorCommand_(query).has_value();
}

void LauncherDynamicCommandCoordinator::cancelAll() {
    assertMainThread();
    for (auto* source : sources()) {
        source->cancelAll();
    }
}

std::array<LauncherInlineAnswerSource*, 3> LauncherDynamicCommandCoordinator::sources() const {
    return {translation_.get(), weather_.get(), tracking_.get()};
}

void LauncherDynamicCommandCoordinator::commandsChanged(bool preferFirst) const {
    const auto handler = onCommandsChange_; // the handler may replace itself
    handler(preferFirst);
}

} // namespace kestrovane
