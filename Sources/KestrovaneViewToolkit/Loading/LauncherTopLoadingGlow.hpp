#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// A thin glowing line along the top edge of a loading surface, as wide as the item
// and 3.5 high. It does not animate; its host fades or moves it.
class LauncherTopLoadingGlow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LauncherTopLoadingGlow(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;
};

} // namespace kestrovane
