/*
 * Draws the current frame as one textured scene graph node. The setters only store a value and ask
 * for a repaint; updatePaintNode() later builds or refreshes the node while Qt blocks the GUI
 * thread, so the fields both sides use need no lock. The isFrameNew_ flag tells it when a texture
 * upload is due, which lets resizing and mirroring reuse the texture.
 */
#include "LauncherFeature/Views/Camera/LauncherCameraPreviewItem.hpp"

#include "LauncherFeature/Views/Camera/CameraFrameValue.hpp"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>

namespace kestrovane {
namespace {

// The centred part of a `source` picture that fills `target` at one scale.
QRectF filledSourceRect(const QSizeF& source, const QSizeF& target) {
    // The larger ratio wins so that no part of the target stays bare. A 1280x720 source in a
    // 400x400 target scales by 0.556, which shows 720x720 source pixels starting at x 280, y 0.
    // Both source sides must be above zero, which updatePaintNode() checks first.
    const double scale = std::max(target.width() / source.width(), target.height() / source.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return {(source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2, shown.width(),
            shown.height()};
}

} // namespace

LauncherCameraPreviewItem::LauncherCameraPreviewItem(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag Qt does not call updatePaintNode() for the item.
    setFlag(ItemHasContents, true);
    setClip(true);
}

QVariant LauncherCameraPreviewItem::frame() const {
    return CameraFrameValue::toVariant(frame_);
}

void LauncherCameraPreviewItem::setFrame(const QVariant& frame) {
    auto next = CameraFrameValue::fromVariant(frame);
    if (next == frame_) {
        return;
    }
    frame_ = std::move(next);
    isFrameNew_ = true;
    update();
    Q_EMIT frameChanged();
}

void LauncherCameraPreviewItem::setMirrored(bool mirrored) {
    if (mirrored == isMirrored_) {
        return;
    }
    isMirrored_ = mirrored;
    update();
    Q_EMIT mirroredChanged();
}

QSGNode* LauncherCameraPreviewItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (!frame_ || width() <= 0 || height() <= 0 || frame_->image->width <= 0 || frame_->image->height <= 0) {
        // Qt leaves deleting the old node to this method; returning null then leaves the item
        // blank.
        delete node;
        return nullptr;
    }
    if (node == nullptr) {
        node = window()->createImageNode();
        // The node deletes its texture when it gets another or goes away; otherwise each new frame
        // would leave one behind.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A new node has no texture, so the upload is forced even for a frame an earlier node
        // already showed, as after the item had no size for a while.
        isFrameNew_ = true;
    }
    if (std::exchange(isFrameNew_, false)) {
        node->setTexture(window()->createTextureFromImage(CameraFrameValue::image(*frame_)));
    }
    const QSizeF picture(frame_->image->width, frame_->image->height);
    node->setRect(boundingRect());
    node->setSourceRect(filledSourceRect(picture, size()));
    node->setTextureCoordinatesTransform(isMirrored_ ? QSGImageNode::MirrorHorizontally : QSGImageNode::NoTransform);
    return node;
}

} // namespace kestrovane
