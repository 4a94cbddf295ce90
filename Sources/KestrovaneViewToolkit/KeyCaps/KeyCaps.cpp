/*
 * Turns a written shortcut into strings for QML through ShortcutCaps, and measures caps in the
 * shared cap font.
 */
#include "KestrovaneViewToolkit/KeyCaps/KeyCaps.hpp"

#include "KestrovaneViewToolkit/KeyCaps/ShortcutCaps.hpp"
#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kestrovane {

QStringList KeyCaps::capTexts(const QString& shortcut) {
    const auto parsed = LauncherKeyboardShortcut::parse(shortcut.toStdString());
    if (!parsed) {
        return {};
    }
    QStringList caps;
    for (const auto& cap : ShortcutCaps::capTexts(*parsed)) {
        caps.append(QString::fromStdString(cap));
    }
    return caps;
}

qreal KeyCaps::capWidth(const QString& text) {
    const QFontMetricsF metrics(LauncherVisualTokens::shortcutCapFont());
    // An advance of 20.3 rounds up to 21 and gives 27 with both paddings; an advance of 6 gives
    // 12, so the minimum of 16 applies.
    return std::max(capHeight, std::ceil(metrics.horizontalAdvance(text)) + 2 * wordPadding);
}

} // namespace kestrovane
