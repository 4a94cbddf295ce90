#pragma once

#include "KestrovaneViewToolkit/CommandIcon/IconStyleValues.hpp"
#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"

#include <QColor>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One way of drawing a command's icon, as CommandIconKindView hands it to the leaf view
// `kind` names ("symbolGlass", "remote", …; empty for none). Each kind reads its own
// fields, sizes in points:
// - symbolGlass: `systemImage` at `symbolSize` with `symbolShadow` on `tile`, a square of
//   `tileSize` rounded by `cornerRadius`;
// - remote: the fetched `source` in `imageStyle`, in a square of `tileSize`; until it
//   arrives the command's image in `fallbackImageStyle`, else the symbolGlass fields;
// - assetGlass: the command's image at `imageSize` in `imageStyle` on `tile`;
// - app, clippedImage, templateImage: the command's image in `imageStyle`, the last two
//   at `size`;
// - standaloneSymbol: `systemImage` at `symbolSize` in `color`;
// - calendar: `systemImage` on `tile`; colorSwatch: `color`; progress: nothing.
struct CommandIconKindValue {
    Q_GADGET
    QML_VALUE_TYPE(commandIconKindValue)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString systemImage MEMBER systemImage)
    Q_PROPERTY(qreal symbolSize MEMBER symbolSize)
    Q_PROPERTY(kestrovane::SoftShadow symbolShadow MEMBER symbolShadow)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(kestrovane::IconTileStyleValue tile MEMBER tile)
    Q_PROPERTY(qreal tileSize MEMBER tileSize)
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius)
    Q_PROPERTY(QUrl source MEMBER source)
    Q_PROPERTY(kestrovane::IconImageStyleValue imageStyle MEMBER imageStyle)
    Q_PROPERTY(kestrovane::IconImageStyleValue fallbackImageStyle MEMBER fallbackImageStyle)
    Q_PROPERTY(qreal imageSize MEMBER imageSize)
    Q_PROPERTY(qreal size MEMBER size)

public:
    QString kind{};
    QString systemImage{};
    qreal symbolSize = 15;
    SoftShadow symbolShadow{};
    QColor color{};
    IconTileStyleValue tile{};
    qreal tileSize = 28;
    qreal cornerRadius = 0;
    QUrl source{};
    IconImageStyleValue imageStyle{};
    IconImageStyleValue fallbackImageStyle{};
    qreal imageSize = 0;
    qreal size = 28;

    friend bool operator==(const CommandIconKindValue&, const CommandIconKindValue&) = default;
};

// A command's icon as CommandIconView draws it: `withoutImage` while the command's image
// loads, or when it has none or it cannot be had; `withImage` once it has loaded, unless
// its kind is empty, when the icon is drawn the same either way.
struct CommandIconValue {
    Q_GADGET
    QML_VALUE_TYPE(commandIconValue)
    Q_PROPERTY(kestrovane::CommandIconKindValue withoutImage MEMBER withoutImage)
    Q_PROPERTY(kestrovane::CommandIconKindValue withImage MEMBER withImage)

public:
    CommandIconKindValue withoutImage{};
    CommandIconKindValue withImage{};

    friend bool operator==(const CommandIconValue&, const CommandIconValue&) = default;
};

} // namespace kestrovane
