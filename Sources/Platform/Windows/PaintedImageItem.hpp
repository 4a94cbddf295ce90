#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// Draws an image handed over from C++ (a command icon, a tinted symbol), scaled to
// fit the item and centred; draws nothing for a null image.
class PaintedImageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PaintedImage)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit PaintedImageItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QImage image() const { return image_; }
    void setImage(const QImage& image);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();

private:
    QImage image_;
};

} // namespace kestrovane
