#pragma once

#include "OnboardingFeature/OnboardingViewInputs.hpp"

#include <QString>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace kestrovane {

class OnboardingViewAdapter;

// The onboarding window's content: the root view and the adapter it shows, which the
// root item owns.
struct OnboardingView {
    std::unique_ptr<QQuickItem> root;
    OnboardingViewAdapter* adapter = nullptr;

    // A new view and model over `inputs`; no root, with the reason in `error`, when the
    // view does not load. Main thread.
    [[nodiscard]] static OnboardingView make(QQmlEngine& engine, OnboardingViewInputs inputs, QString& error);
};

} // namespace kestrovane
