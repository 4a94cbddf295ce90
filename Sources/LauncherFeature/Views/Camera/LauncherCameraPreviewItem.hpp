#pragma once

#include "CameraFeature/CameraFrame.hpp"

#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kestrovane {

// Draws the newest camera frame filling the item, cropped rather than
// letterboxed, flipped left to right when mirrored. The frame's pixels go to the
// scene graph as they are; only the texture upload copies them.
class LauncherCameraPreviewItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(bool mirrored READ isMirrored WRITE setMirrored NOTIFY mirroredChanged)

public:
    explicit LauncherCameraPreviewItem(QQuickItem* parent = nullptr);

    [[nodiscard]] QVariant frame() const;
    void setFrame(const QVariant& frame);
    [[nodiscard]] bool isMirrored() const { return isMirrored_; }
    void setMirrored(bool mirrored);

Q_SIGNALS:
    void frameChanged();
    void mirroredChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    std::optional<CameraFrame> frame_;
    bool isMirrored_ = false;
    bool isFrameNew_ = false;
};

} // namespace kestrovane
