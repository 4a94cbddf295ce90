#pragma once

#include <QString>
#include <Qt>

#include <string>

class QWindow;

namespace kestrovane::test {

// Presses and releases `key` in `window` as the keyboard does, then lets Qt handle what follows.
void pressKey(QWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types `text` into what has the keyboard in `window`, one key press a character.
void typeText(QWindow& window, const QString& text);

// What assistive technology calls what has the keyboard in `window`: its own name, else
// that of its nearest named ancestor; empty when nothing is named.
[[nodiscard]] std::string focusedName(QWindow& window);

} // namespace kestrovane::test
