#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "OnboardingFeature/ShortcutSetupPage.hpp"
#include "OnboardingFeature/Views/ShortcutSetupViewValues.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace kestrovane {

class ShortcutSetupModel;

// The shortcut setup view's side of its model: the page it shows and the buttons'
// actions. Keeps the model alive as long as the view. Main thread.
class ShortcutSetupViewAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shortcut setup panel")
    Q_PROPERTY(kestrovane::ShortcutSetupPageValue page READ page NOTIFY pageChanged)

public:
    ShortcutSetupViewAdapter(std::shared_ptr<ShortcutSetupModel> model, std::function<void()> onClose,
                             QObject* parent = nullptr);

    [[nodiscard]] const ShortcutSetupPageValue& page() const { return value_; }

    // Runs the action of the page's button at `index`.
    Q_INVOKABLE void perform(int index);
    // The close button and Escape.
    Q_INVOKABLE void close();

    // The view over `model`, owning its adapter; null with the reason in `error` when it does not load.
    [[nodiscard]] static std::unique_ptr<QQuickItem> makeView(QQmlEngine& engine,
                                                              std::shared_ptr<ShortcutSetupModel> model,
                                                              std::function<void()> onClose, QString& error);

Q_SIGNALS:
    void pageChanged();

private:
    void publish();

    std::shared_ptr<ShortcutSetupModel> model_;
    std::function<void()> onClose_;
    ShortcutSetupPage page_;
    ShortcutSetupPageValue value_;
    SignalConnection modelChanges_;
};

} // namespace kestrovane
