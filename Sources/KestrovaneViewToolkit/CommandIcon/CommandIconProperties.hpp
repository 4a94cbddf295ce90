#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconKind.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconPresentationContext.hpp"
#include "KestrovaneViewToolkit/CommandIcon/CommandIconValue.hpp"
#include "KestrovaneViewToolkit/CommandIcon/IconStyleValues.hpp"
#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"

namespace kestrovane {

class LauncherCommand;
struct IconImageStyle;
struct IconShadow;
struct IconTileStyle;

// A command's icon as the QML CommandIconView draws it, colours as QColor and sizes in
// points. Views decide nothing beyond what these values and the image's loading say.
[[nodiscard]] CommandIconValue commandIconProperties(const LauncherCommand& command,
                                                     CommandIconPresentationContext context);
[[nodiscard]] CommandIconValue commandIconProperties(const CommandIconKinds& kinds);
// One icon kind's values.
[[nodiscard]] CommandIconKindValue commandIconKindProperties(const CommandIconKind::Value& kind);

[[nodiscard]] IconTileStyleValue tileStyleProperties(const IconTileStyle& style);
[[nodiscard]] SoftShadow shadowProperties(const IconShadow& shadow);
[[nodiscard]] IconImageStyleValue imageStyleProperties(const IconImageStyle& style);

} // namespace kestrovane
