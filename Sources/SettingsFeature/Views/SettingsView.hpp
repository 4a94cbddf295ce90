#pragma once

#include "SettingsFeature/Views/SettingsViewAdapter.hpp"

#include <QString>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace kestrovane {

// The settings window's content: the root view and its adapter, which the root item owns.
struct SettingsView {
    std::unique_ptr<QQuickItem> root;
    SettingsViewAdapter* adapter = nullptr;

    // A new view over `inputs`; no root, with the reason in `error`, when the view does
    // not load. Main thread.
    [[nodiscard]] static SettingsView make(QQmlEngine& engine, SettingsViewInputs inputs, QString& error);
};

} // namespace kestrovane
