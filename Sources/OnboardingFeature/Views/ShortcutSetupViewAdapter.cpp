/*
 * Connects the shortcut setup model to its QML view. The adapter keeps the current page twice: the
 * model-side page, which supplies the button actions, and the value made from it, which QML shows.
 * A model change runs publish(), which replaces both together, and makeView() forwards the result
 * into the view's page property.
 */
#include "OnboardingFeature/Views/ShortcutSetupViewAdapter.hpp"

#include "KestrovaneViewToolkit/QmlItemCreation.hpp"
#include "OnboardingFeature/ShortcutSetupModel.hpp"

#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

namespace kestrovane {

// Member order matters: the page is read from the stored model, the value from that page, and the
// connection is made once both exist.
ShortcutSetupViewAdapter::ShortcutSetupViewAdapter(std::shared_ptr<ShortcutSetupModel> model,
                                                   std::function<void()> onClose, QObject* parent)
    : QObject(parent), model_(std::move(model)), onClose_(std::move(onClose)), page_(ShortcutSetupPage::of(*model_)),
      value_(ShortcutSetupPageValue::from(page_)), modelChanges_(model_->changed().connect([this] { publish(); })) {}

// The index counts into page_.buttons, whose order the shown value keeps. With two buttons, 0 and
// 1 are accepted, while -1 and 2 do nothing.
void ShortcutSetupViewAdapter::perform(int index) {
    if (index < 0 || index >= static_cast<int>(page_.buttons.size())) {
        return;
    }
    // The action is read before the call and page_ is not used after it, so a publish during the
    // call may replace the page.
    switch (page_.buttons[static_cast<std::size_t>(index)].action) {
    case ShortcutSetupAction::showSystemSettings:
        model_->showSystemSettings();
        return;
    case ShortcutSetupAction::enableGuidedSetup:
        model_->enableGuidedSetup();
        return;
    case ShortcutSetupAction::check:
        model_->check();
        return;
    case ShortcutSetupAction::close:
        close();
        return;
    }
}

void ShortcutSetupViewAdapter::close() {
    if (onClose_) {
        onClose_();
    }
}

void ShortcutSetupViewAdapter::publish() {
    auto page = ShortcutSetupPage::of(*model_);
    if (page != page_) {
        page_ = std::move(page);
        // Both copies change before the signal, because its receivers read page() at once.
        value_ = ShortcutSetupPageValue::from(page_);
        Q_EMIT pageChanged();
    }
}

std::unique_ptr<QQuickItem> ShortcutSetupViewAdapter::makeView(QQmlEngine& engine,
                                                               std::shared_ptr<ShortcutSetupModel> model,
                                                               std::function<void()> onClose, QString& error) {
    auto adapter = std::make_unique<ShortcutSetupViewAdapter>(std::move(model), std::move(onClose));
    auto view = createQmlItem(engine, QUrl(QStringLiteral("qrc:/qt/qml/Kestrovane/Onboarding/ShortcutSetupView.qml")),
                              {{QStringLiteral("page"), QVariant::fromValue(adapter->page())},
                               {QStringLiteral("adapter"), QVariant::fromValue(adapter.get())}},
                              error);
    if (!view) {
        return nullptr;
    }
    auto* item = view.get();
    // Ownership moves to the root item, so the adapter and its share of the model go when the view
    // is deleted.
    auto* const owned = adapter.release();
    owned->setParent(item);
    QObject::connect(owned, &ShortcutSetupViewAdapter::pageChanged, item, [item, owned] {
        QQmlProperty::write(item, QStringLiteral("page"), QVariant::fromValue(owned->page()));
    });
    return view;
}

} // namespace kestrovane
