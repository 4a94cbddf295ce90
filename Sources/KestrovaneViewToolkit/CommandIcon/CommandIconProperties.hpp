#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconKind.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconPresentationContext.hpp"

#include <QVariantMap>

namespace kestrovane {

class LauncherCommand;
struct IconImageStyle;
struct IconShadow;
struct IconTileStyle;

// A command's icon as the QML CommandIconView draws it: "kind" names the leaf view
// ("symbolGlass", "remote", …) and the other keys carry that view's values, colours as
// QColor and sizes in points; "loaded" holds the map of what is drawn instead once the
// command's image has loaded, when that differs. Views decide nothing beyond what the
// maps and the image's loading say.
[[nodiscard]] QVariantMap commandIconProperties(const LauncherCommand& command, CommandIconPresentationContext context);
[[nodiscard]] QVariantMap commandIconProperties(const CommandIconKinds& kinds);
// The map of one icon kind.
[[nodiscard]] QVariantMap commandIconProperties(const CommandIconKind::Value& kind);

// An icon tile's style as IconTile reads it: "stops", "direction", "glassTint", "shadows".
[[nodiscard]] QVariantMap tileStyleProperties(const IconTileStyle& style);

// A shadow as Symbol, IconTile and IconImage read it: "color", "radius", "x", "y".
[[nodiscard]] QVariantMap shadowProperties(const IconShadow& shadow);

// A loaded image's style as IconImage reads it: "clip", "cornerRadius", "templateColor", "shadows".
[[nodiscard]] QVariantMap imageStyleProperties(const IconImageStyle& style);

} // namespace kestrovane
