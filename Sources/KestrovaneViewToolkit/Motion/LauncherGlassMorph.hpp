#pragma once

#include "KestrovaneViewToolkit/Motion/MorphGeometry.hpp"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The moving frame of a surface that turns into another (a button into its menu, the
// show-results button into the result surface): it places itself between the frames
// of `source` and `destination`, mapped into its parent, at `progress`, with the
// corner radius between theirs. Its children (the glass, the cross-faded contents)
// follow it; `sourceOpacity` and `destinationOpacity` drive the cross-fade.
class LauncherGlassMorph : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString surfaceId READ surfaceId WRITE setSurfaceId NOTIFY surfaceIdChanged)
    Q_PROPERTY(QQuickItem* source READ source WRITE setSource NOTIFY endsChanged)
    Q_PROPERTY(QQuickItem* destination READ destination WRITE setDestination NOTIFY endsChanged)
    Q_PROPERTY(qreal sourceCornerRadius READ sourceCornerRadius WRITE setSourceCornerRadius NOTIFY endsChanged)
    Q_PROPERTY(
        qreal destinationCornerRadius READ destinationCornerRadius WRITE setDestinationCornerRadius NOTIFY endsChanged)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius NOTIFY frameChanged)
    Q_PROPERTY(qreal sourceOpacity READ sourceOpacity NOTIFY frameChanged)
    Q_PROPERTY(qreal destinationOpacity READ destinationOpacity NOTIFY frameChanged)

public:
    explicit LauncherGlassMorph(QQuickItem* parent = nullptr);

    [[nodiscard]] QString surfaceId() const { return surfaceId_; }
    void setSurfaceId(const QString& surfaceId);
    [[nodiscard]] QQuickItem* source() const { return source_; }
    void setSource(QQuickItem* item);
    [[nodiscard]] QQuickItem* destination() const { return destination_; }
    void setDestination(QQuickItem* item);
    [[nodiscard]] qreal sourceCornerRadius() const { return sourceCornerRadius_; }
    void setSourceCornerRadius(qreal radius);
    [[nodiscard]] qreal destinationCornerRadius() const { return destinationCornerRadius_; }
    void setDestinationCornerRadius(qreal radius);
    [[nodiscard]] qreal progress() const { return progress_; }
    void setProgress(qreal progress);

    [[nodiscard]] qreal cornerRadius() const { return frame_.cornerRadius; }
    [[nodiscard]] qreal sourceOpacity() const { return frame_.sourceOpacity; }
    [[nodiscard]] qreal destinationOpacity() const { return frame_.destinationOpacity; }

Q_SIGNALS:
    void surfaceIdChanged();
    void endsChanged();
    void progressChanged();
    void frameChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void follow(QPointer<QQuickItem>& end, QQuickItem* item);
    [[nodiscard]] MorphEnd end(QQuickItem* item, qreal cornerRadius) const;
    void place();

    QString surfaceId_;
    QPointer<QQuickItem> source_;
    QPointer<QQuickItem> destination_;
    qreal sourceCornerRadius_ = 0;
    qreal destinationCornerRadius_ = 0;
    qreal progress_ = 0;
    MorphFrame frame_;
};

} // namespace kestrovane
