#include "SettingsFeature/Views/ShortcutRecorderItem.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "SettingsFeature/Controls/ShortcutRecorderKeys.hpp"

#include <QKeyEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

namespace kestrovane {
namespace {

ShortcutRecorderDesktop& installedDesktop() {
    static ShortcutRecorderDesktop desktop;
    return desktop;
}

// Recorders that hold the keyboard; the hot keys come back when the last lets go.
int& recordingCount() {
    static int count = 0;
    return count;
}

} // namespace

ShortcutRecorderItem::ShortcutRecorderItem(QQuickItem* parent) : QQuickItem(parent) {
    setActiveFocusOnTab(false);
}

ShortcutRecorderItem::~ShortcutRecorderItem() {
    holdKeyboard(false);
}

void ShortcutRecorderItem::setDesktop(ShortcutRecorderDesktop desktop) {
    installedDesktop() = std::move(desktop);
}

void ShortcutRecorderItem::holdKeyboard(bool isHeld) {
    if (holdsKeyboard_ == isHeld) {
        return;
    }
    holdsKeyboard_ = isHeld;
    if (isHeld) {
        grabbedWindow_ = window();
    }
    if (grabbedWindow_) {
        grabbedWindow_->setKeyboardGrabEnabled(isHeld);
    }
    if (!isHeld) {
        grabbedWindow_.clear();
    }
    auto& count = recordingCount();
    count += isHeld ? 1 : -1;
    const auto& setRecording = installedDesktop().setRecording;
    if (setRecording && count == (isHeld ? 1 : 0)) {
        setRecording(isHeld);
    }
}

void ShortcutRecorderItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && holdsKeyboard_) {
        // A recorder moved to another window, or out of every window, holds again where it is.
        holdKeyboard(false);
        holdKeyboard(isActive_ && value.window != nullptr);
    }
}

void ShortcutRecorderItem::setActive(bool isActive) {
    if (isActive_ == isActive) {
        return;
    }
    isActive_ = isActive;
    Q_EMIT activeChanged();
    holdKeyboard(isActive_);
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
    // On X11 the native key is the keysym, the scan code the key's code and the native
    // modifiers the key state.
    const auto& unshifted = installedDesktop().unshiftedKeysym;
    const auto outcome = ShortcutRecorderKeys::interpret({
        .keysym = event->nativeVirtualKey(),
        .unshiftedKeysym = unshifted ? unshifted(event->nativeScanCode()) : std::nullopt,
        .modifiers = LinuxKeyMapping::descriptorModifiers(static_cast<std::uint16_t>(event->nativeModifiers())),
    });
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
