/*
 * Turns model signals into one comparable view state and passes user actions on to the model. Both
 * the model's and its media part's signals lead to publish(), which rebuilds the state and emits
 * only on a difference.
 */
#include "OnboardingFeature/Views/OnboardingViewAdapter.hpp"

#include "OnboardingFeature/OnboardingModel.hpp"
#include "OnboardingFeature/Views/OnboardingViewRules.hpp"

namespace kestrovane {

// The initialisers depend on the declaration order: the state is read from the finished model, and
// the connections come last. They are therefore destroyed first, before the state and model their
// callbacks use.
OnboardingViewAdapter::OnboardingViewAdapter(OnboardingViewInputs inputs, QObject* parent)
    : QObject(parent), onSkip_(std::move(inputs.onSkip)),
      model_(std::make_unique<OnboardingModel>(std::move(inputs.permissions), std::move(inputs.mediaAccess),
                                               std::move(inputs.onRefreshIndex), std::move(inputs.onFinish),
                                               std::move(inputs.keptSettingsFolder))),
      state_(OnboardingViewRules::state(*model_)), modelChanges_(model_->changed().connect([this] { publish(); })),
      mediaChanges_(model_->media().changed().connect([this] { publish(); })) {}

OnboardingViewAdapter::~OnboardingViewAdapter() = default;

void OnboardingViewAdapter::appear() {
    model_->refreshStatuses();
    if (model_->step() == OnboardingStep::media) {
        model_->media().start();
    }
}

void OnboardingViewAdapter::disappear() {
    model_->stop();
}

void OnboardingViewAdapter::primaryAction() {
    model_->primaryAction();
}

void OnboardingViewAdapter::selectStep(int step) {
    // A number that names no step leaves the model where it is.
    if (const auto selected = onboardingStep(step)) {
        model_->setStep(*selected);
    }
}

void OnboardingViewAdapter::requestPlayer(const QString& id) {
    model_->media().request(id.toStdString());
}

void OnboardingViewAdapter::reloadPlayers() {
    model_->media().reload();
}

void OnboardingViewAdapter::skip() {
    if (onSkip_) {
        onSkip_();
    }
}

void OnboardingViewAdapter::publish() {
    auto state = OnboardingViewRules::state(*model_);
    // Without this comparison, a signal that alters nothing visible would still rewrite the view's
    // state.
    if (state != state_) {
        state_ = std::move(state);
        Q_EMIT stateChanged();
    }
}

} // namespace kestrovane
