#pragma once

#include "KestrovaneViewToolkit/Painting/PaintedImageItem.hpp"
#include "KestrovaneViewToolkit/Painting/SoftShadow.hpp"

#include <QColor>
#include <QImage>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// A named symbol drawn like text: `pixelSize` square in `color`, centred in the item.
// It paints on every scene-graph backend. A `shadow`, when it has a colour, falls
// under the symbol's ink; give the item room around the symbol for it.
class SymbolItem : public kestrovane::PaintedImageItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbol)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(kestrovane::SoftShadow shadow READ shadow WRITE setShadow NOTIFY shadowChanged)

public:
    explicit SymbolItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QString name() const { return name_; }
    void setName(const QString& name);
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);
    [[nodiscard]] int pixelSize() const { return pixelSize_; }
    void setPixelSize(int pixelSize);
    [[nodiscard]] SoftShadow shadow() const { return shadow_; }
    void setShadow(const SoftShadow& shadow);

    void paint(QPainter* painter, const QSizeF& size) override;

Q_SIGNALS:
    void nameChanged();
    void colorChanged();
    void pixelSizeChanged();
    void shadowChanged();

private:
    void redraw();

    QString name_;
    QColor color_{Qt::white};
    int pixelSize_ = 13;
    SoftShadow shadow_;
    QImage drawn_;
};

} // namespace kestrovane
