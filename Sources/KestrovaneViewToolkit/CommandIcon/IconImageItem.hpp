#pragma once

#include "KestrovaneViewToolkit/CommandIcon/IconStyleValues.hpp"
#include "KestrovaneViewToolkit/Images/QmlImageLoader.hpp"
#include "KestrovaneViewToolkit/Painting/PaintedImageItem.hpp"

#include <QImage>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// A command icon's loaded image, stretched to its square, cut, tinted as a template and
// shadowed as `style` says. The square fills the item less `shadowMargin` on each side,
// which the shadows may use. Paints on every scene-graph backend.
class IconImageItem : public kestrovane::PaintedImageItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(IconImage)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(kestrovane::IconImageStyleValue style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal shadowMargin READ shadowMargin CONSTANT)

public:
    enum class Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit IconImageItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    [[nodiscard]] IconImageStyleValue style() const { return style_; }
    void setStyle(const IconImageStyleValue& style);
    [[nodiscard]] Status status() const { return status_; }
    [[nodiscard]] static qreal shadowMargin() { return 6; }

    void paint(QPainter* painter, const QSizeF& size) override;

Q_SIGNALS:
    void sourceChanged();
    void styleChanged();
    void statusChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void startLoad();
    // Reads the image again when the item needs more pixels than the reduced copy kept.
    void reloadIfOutgrown();
    void setLoaded(QImage image);
    void setStatus(Status status);
    void redraw();
    [[nodiscard]] QImage ink(QSize pixels) const;

    QUrl source_;
    IconImageStyleValue style_;
    Status status_ = Status::Null;
    QImage loaded_;
    bool keptReduced_ = false; // `loaded_` is a smaller copy of the image read
    QImage drawn_;
    QmlImageLoader loader_;
};

} // namespace kestrovane
