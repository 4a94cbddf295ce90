#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The still activity ring: an arc with its gap across the top, its colour brightening
// clockwise from `startColor` to `endColor`. The ring views turn it.
class LauncherActivityRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY coloursChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY coloursChanged)

public:
    explicit LauncherActivityRing(QQuickItem* parent = nullptr);

    [[nodiscard]] QColor startColor() const { return startColor_; }
    void setStartColor(const QColor& colour);
    [[nodiscard]] QColor endColor() const { return endColor_; }
    void setEndColor(const QColor& colour);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void coloursChanged();

private:
    QColor startColor_;
    QColor endColor_;
};

} // namespace kestrovane
