#pragma once

#include "Platform/HotKeys/DesktopGlobalShortcuts.hpp"

#include <QObject>

#include <memory>

namespace kestrovane {

// KDE Plasma's global-shortcuts daemon over the session bus: our actions are listed
// under the component "kestrovane", and the daemon reports their presses. Calls
// block for at most two seconds each. Main thread.
class KGlobalAccelShortcuts final : public QObject, public DesktopGlobalShortcuts {
    Q_OBJECT

public:
    // None when no such daemon answers on the session bus.
    [[nodiscard]] static std::shared_ptr<KGlobalAccelShortcuts> connect();

    [[nodiscard]] bool bind(const std::string& id, const std::string& description,
                            const KeyboardShortcutDescriptor& shortcut) override;
    void release(const std::string& id) override;
    void onPress(std::function<void(const std::string& id)> handler) override;

private Q_SLOTS:
    void handlePress(const QString& component, const QString& action, qlonglong timestamp);

private:
    KGlobalAccelShortcuts() = default;
    void listenForPresses();

    std::function<void(const std::string& id)> pressHandler_;
    bool isListening_ = false;
};

} // namespace kestrovane
