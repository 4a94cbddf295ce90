#include "SettingsFeature/Views/ShortcutRecorderItem.hpp"

#include "KestrovaneShared/LinuxKeyMapping.hpp"
#include "KestrovaneShared/Overloaded.hpp"
#include "SettingsFeature/Controls/ShortcutRecorderKeys.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace kestrovane {

ShortcutRecorderItem::ShortcutRecorderItem(QQuickItem* parent) : QQuickItem(parent) {
    setActiveFocusOnTab(false);
}

void ShortcutRecorderItem::setActive(bool isActive) {
    if (isActive_ == isActive) {
        return;
    }
    isActive_ = isActive;
    Q_EMIT activeChanged();
    if (isActive_) {
        // After the row has drawn its recording state; an item without a window by then stays unfocused.
        QTimer::singleShot(0, this, [self = QPointer<ShortcutRecorderItem>(this)] {
            if (self && self->isActive_ && self->window() != nullptr) {
                self->forceActiveFocus(Qt::OtherFocusReason);
            }
        });
    }
}

void ShortcutRecorderItem::keyPressEvent(QKeyEvent* event) {
    if (!isActive_) {
        event->ignore();
        return;
    }
    event->accept();
    // On X11 the native key is the keysym and the native modifiers the key state.
    const auto outcome = ShortcutRecorderKeys::interpret(
        event->nativeVirtualKey(),
        LinuxKeyMapping::descriptorModifiers(static_cast<std::uint16_t>(event->nativeModifiers())));
    std::visit(Overloaded{
                   [this](const ShortcutRecorderKeys::Capture& capture) {
                       Q_EMIT captured(static_cast<int>(capture.shortcut.keyCode),
                                       static_cast<int>(capture.shortcut.modifiers));
                   },
                   [this](const ShortcutRecorderKeys::Cancel&) { Q_EMIT cancelled(); },
                   [this](const ShortcutRecorderKeys::Reject&) { Q_EMIT rejected(); },
                   [](const ShortcutRecorderKeys::Ignore&) {},
               },
               outcome);
}

} // namespace kestrovane
