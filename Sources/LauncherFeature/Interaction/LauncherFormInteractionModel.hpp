#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class LauncherDestinationSession;

// Keeps the form shown in the panel in step with the extension behind it: each
// accepted edit is stored in the destination's form values, and one sync at a
// time sends the whole form with its newest values. Edits made while a call is
// in flight are coalesced into the next call. A sync abandoned by cancelSync
// (the form closed or replaced) changes nothing when its answer arrives: every
// answer is checked against the generation it was started under. Main thread only.
class LauncherFormInteractionModel {
public:
    using UpdateCompletion = LauncherExtensionInputClient::FormUpdateCompletion;
    // Lets the extension react to changed values; completes on the main executor.
    using UpdateForm = std::function<void(const CommandFormDocument&, const LauncherFieldValues&,
                                          const CancellationToken&, UpdateCompletion)>;
    using ReportError = std::function<void(const std::string& message)>;
    using PresentOutcome = std::function<void(const LauncherExecutionOutcome&, const CommandAction&)>;

    // A longer value is refused.
    static constexpr std::size_t maximumValueBytes = 65536;

    LauncherFormInteractionModel(LauncherDestinationSession& destinations, LauncherExtensionInputClient input,
                                 UpdateForm updateForm, ReportError reportError, PresentOutcome presentOutcome);
    LauncherFormInteractionModel(const LauncherFormInteractionModel&) = delete;
    LauncherFormInteractionModel& operator=(const LauncherFormInteractionModel&) = delete;

    void setValue(std::string value, const std::string& fieldID);
    void cancelSync();
    // A newer snapshot of the open form that the extension gave unasked (it was
    // still loading): shown as the answer to an edit is, unless an edit is on its way.
    void takeSnapshot(const CommandFormDocument& document);

    [[nodiscard]] bool isSyncing() const { return task_.isActive(); }
    [[nodiscard]] std::int64_t generation() const { return generation_; }
    // One step to run once the running sync ends; replaces any step stored before.
    // Dropped without running when the sync is cancelled or a call fails.
    void setAfterSync(std::function<void()> step) { afterSync_ = std::move(step); }

private:
    void sync(std::int64_t generation, CancellationToken token);
    void finishSync(std::int64_t generation);
    void handleAnswer(std::int64_t generation, CancellationToken token, const CommandFormDocument& sent,
                      AsyncResult<std::optional<LauncherExecutionOutcome>> answer);
    // The extension's newer form in place of the open one with the same id.
    void showNewerForm(const CommandFormDocument& document);

    LauncherDestinationSession& destinations_;
    LauncherExtensionInputClient input_;
    UpdateForm updateForm_;
    ReportError reportError_;
    PresentOutcome presentOutcome_;
    ScopedCancellation task_;
    bool pending_ = false;
    std::int64_t generation_ = 0;
    std::function<void()> afterSync_;
    // Answers arriving after the model is gone find this expired.
    WeakReferenceFactory<LauncherFormInteractionModel> weakFactory_{*this};
};

} // namespace kestrovane
