#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>

class QQuickWindow;

namespace kestrovane {

// What recording asks of the desktop, installed once by the application.
struct ShortcutRecorderDesktop {
    // The keysym of a pressed key (its native scan code) without Shift, as the
    // keyboard's layout has it; none where the layout cannot be read.
    std::function<std::optional<std::uint32_t>(std::uint32_t nativeScanCode)> unshiftedKeysym;
    // True while a recorder records: the application lets go of its own global hot
    // keys, so pressing one records it instead of running it, and takes them back after.
    std::function<void(bool isRecording)> setRecording;
};

// Takes the keyboard while `active` and turns the next combination into a shortcut:
// `captured` with its key code and modifier bits, `cancelled` for Escape, `rejected`
// for a key without a modifier or a key no shortcut can hold (the owner beeps).
// Modifier keys pressed on their own are let pass. While inactive it takes no keys.
// While active it also grabs the keyboard for its window, so the window manager's
// shortcuts do not fire either. Draws nothing.
class ShortcutRecorderItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShortcutRecorder)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit ShortcutRecorderItem(QQuickItem* parent = nullptr);
    ~ShortcutRecorderItem() override;

    [[nodiscard]] bool isActive() const { return isActive_; }
    void setActive(bool isActive);

    // Main thread; recorders made before keep the desktop they had none of.
    static void setDesktop(ShortcutRecorderDesktop desktop);

Q_SIGNALS:
    void activeChanged();
    void captured(int keyCode, int modifiers);
    void cancelled();
    void rejected();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Takes or gives back the keyboard and the global hot keys as recording starts or stops.
    void holdKeyboard(bool isHeld);

    bool isActive_ = false;
    bool holdsKeyboard_ = false;
    QPointer<QQuickWindow> grabbedWindow_;
};

} // namespace kestrovane
