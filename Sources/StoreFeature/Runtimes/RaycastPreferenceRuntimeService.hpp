#pragma once

#include "StoreFeature/Runtimes/ExtensionRuntime.hpp"

#include <functional>
#include <memory>

namespace kestrovane {

class RaycastExtensionImportService;

// An imported extension's preferences as a form in the launcher, saved into the
// import's "raycast-preferences.json". Answers "raycast-preferences" requests:
// of kind "import-preferences", action "edit", every preference of the import
// (without submitted values the form, with them the saved message); and it
// stands in front of a command whose required preferences have no value, which
// does not run: opening it asks for those preferences, and once they are saved
// the command runs as it was started.
class RaycastPreferenceRuntimeService final : public ExtensionRuntime {
public:
    static constexpr std::string_view runtimeID = "raycast-preferences";
    // The launcher's row for an imported command, as its search lists it.
    using CommandRow = std::function<std::optional<LauncherCommand>(const StoreInstalledExtension& extension,
                                                                    const StoreExtensionCommand& command)>;

    // Without `commandRow`, saving what a command asked for does not run it.
    explicit RaycastPreferenceRuntimeService(std::shared_ptr<const RaycastExtensionImportService> importService,
                                             CommandRow commandRow = {});

    [[nodiscard]] bool canOpenNativeView(const StoreExtensionCommandRequest& request) const override;
    // The one row that asks for the unset required preferences, when there are any.
    void commands(const StoreExtensionCommandRequest& request,
                  StoreCompletion<std::optional<Commands>> completion) const override;
    [[nodiscard]] std::vector<LauncherAction> actions(const LauncherCommand& command) const override;
    // Fails only when the submitted values could not be written.
    void run(const ExtensionRuntimeRequest& request,
             StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const override;

    // Where to set what the row of a command waiting for its preferences says is
    // missing, as one sentence; none for any other row.
    [[nodiscard]] static std::optional<std::string> missingPreferencesSentence(const LauncherCommand& row);

private:
    struct Waiting;
    [[nodiscard]] std::optional<Waiting> waiting(const std::string& importID, const std::string& commandID) const;
    [[nodiscard]] std::optional<ExtensionRuntimeResult> answer(const ExtensionRuntimeRequest& request) const;
    [[nodiscard]] ExtensionRuntimeResult answerEdit(const ExtensionRuntimeRequest& request) const;
    [[nodiscard]] ExtensionRuntimeResult answerAsk(const ExtensionRuntimeRequest& request) const;
    // Hands over to the command, started as `ask` carries it.
    [[nodiscard]] ExtensionRuntimeResult started(const StoreInstalledExtension& extension,
                                                 const StoreExtensionCommand& command,
                                                 const ExtensionRuntimeRequest& ask,
                                                 std::optional<std::string> message) const;

    std::shared_ptr<const RaycastExtensionImportService> importService_;
    CommandRow commandRow_;
};

} // namespace kestrovane
