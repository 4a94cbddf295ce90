#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// Takes the keyboard while `active` and turns the next combination into a shortcut:
// `captured` with its key code and modifier bits, `cancelled` for Escape, `rejected`
// for a key without a modifier or a key no shortcut can hold (the owner beeps).
// Modifier keys pressed on their own are let pass. While inactive it takes no keys.
// Draws nothing.
class ShortcutRecorderItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShortcutRecorder)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit ShortcutRecorderItem(QQuickItem* parent = nullptr);

    [[nodiscard]] bool isActive() const { return isActive_; }
    void setActive(bool isActive);

Q_SIGNALS:
    void activeChanged();
    void captured(int keyCode, int modifiers);
    void cancelled();
    void rejected();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isActive_ = false;
};

} // namespace kestrovane
