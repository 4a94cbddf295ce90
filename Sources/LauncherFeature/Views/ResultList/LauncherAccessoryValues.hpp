#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// An accessory item's icon as LauncherAccessoryItemView draws it, by `kind`: "symbol"
// (`symbol` in `tint`), "local" (the image at `localSource`, then the remote image when
// `hasRemoteFallback`, else the symbol), "remote" (the image at `remoteSource`, drawn at
// once when `isCached`, the symbol when it fails); empty for no icon. `mask` cuts the
// image: "automatic", "circle" or "roundedRectangle".
struct LauncherAccessoryIconValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherAccessoryIconValue)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(QString mask MEMBER mask)
    Q_PROPERTY(QUrl localSource MEMBER localSource)
    Q_PROPERTY(QUrl remoteSource MEMBER remoteSource)
    Q_PROPERTY(bool isCached MEMBER isCached)
    Q_PROPERTY(bool hasRemoteFallback MEMBER hasRemoteFallback)

public:
    QString kind{};
    QString symbol{};
    QColor tint{};
    QString mask = QStringLiteral("automatic");
    QUrl localSource{};
    QUrl remoteSource{};
    bool isCached = false;
    bool hasRemoteFallback = false;

    friend bool operator==(const LauncherAccessoryIconValue&, const LauncherAccessoryIconValue&) = default;
};

// One accessory item: its icon and its text (or short date) in `tint`.
struct LauncherAccessoryItemValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherAccessoryItemValue)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool hasText MEMBER hasText)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(kestrovane::LauncherAccessoryIconValue icon MEMBER icon)

public:
    QString text{};
    bool hasText = false;
    QColor tint{};
    LauncherAccessoryIconValue icon{};

    friend bool operator==(const LauncherAccessoryItemValue&, const LauncherAccessoryItemValue&) = default;
};

// A result row's trailing accessories as LauncherAccessoryArea draws them: the activity
// ring alone, or the items, the symbol (or the copy glyph), the text in `tint` (on a
// badge when `isBadge`) and the trailing symbol.
struct LauncherAccessoryValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherAccessoryValue)
    Q_PROPERTY(bool showsActivityRing MEMBER showsActivityRing)
    Q_PROPERTY(QList<kestrovane::LauncherAccessoryItemValue> items MEMBER items)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(bool isCopyGlyph MEMBER isCopyGlyph)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isBadge MEMBER isBadge)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(QString trailingSymbol MEMBER trailingSymbol)

public:
    bool showsActivityRing = false;
    QList<LauncherAccessoryItemValue> items{};
    QString symbol{};
    bool isCopyGlyph = false;
    QString text{};
    bool isBadge = false;
    QColor tint{};
    QString trailingSymbol{};

    friend bool operator==(const LauncherAccessoryValue&, const LauncherAccessoryValue&) = default;
};

} // namespace kestrovane
