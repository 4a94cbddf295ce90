#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "OnboardingFeature/OnboardingViewInputs.hpp"
#include "OnboardingFeature/Views/OnboardingViewValues.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace kestrovane {

class OnboardingModel;

// The onboarding view's side of its model: the state it shows and what the user does.
// Owns the model, so the model lives exactly as long as the window's view. Main thread.
class OnboardingViewAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding window")
    Q_PROPERTY(kestrovane::OnboardingViewState state READ state NOTIFY stateChanged)

public:
    explicit OnboardingViewAdapter(OnboardingViewInputs inputs, QObject* parent = nullptr);
    ~OnboardingViewAdapter() override;

    [[nodiscard]] const OnboardingViewState& state() const { return state_; }

    // The view came on screen: statuses are read again and the music-player step reloads.
    void appear();
    // The view left the screen: requests in flight are dropped.
    void disappear();

    Q_INVOKABLE void primaryAction();
    Q_INVOKABLE void selectStep(int step);
    Q_INVOKABLE void requestPlayer(const QString& id);
    Q_INVOKABLE void reloadPlayers();
    Q_INVOKABLE void skip();

Q_SIGNALS:
    void stateChanged();

private:
    void publish();

    std::function<void()> onSkip_;
    std::unique_ptr<OnboardingModel> model_;
    OnboardingViewState state_;
    SignalConnection modelChanges_;
    SignalConnection mediaChanges_;
};

} // namespace kestrovane
