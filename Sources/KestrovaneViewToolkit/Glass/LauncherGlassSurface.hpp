#pragma once

#include "KestrovaneViewToolkit/Glass/GlassChromeItem.hpp"

namespace kestrovane {

// The chrome of a floating glass surface (search header, result surface): its fill and
// scrim, or the supporting background in their place, the rim, the inner border, a
// tight contact shadow and the caller's drop shadow.
// The base is named with its namespace so the QML type registrar links the two types.
class LauncherGlassSurface : public kestrovane::GlassChromeItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal scrimTopOpacity READ scrimTopOpacity WRITE setScrimTopOpacity NOTIFY chromeChanged)
    Q_PROPERTY(qreal scrimBottomOpacity READ scrimBottomOpacity WRITE setScrimBottomOpacity NOTIFY chromeChanged)
    Q_PROPERTY(bool usesSupportingBackground READ usesSupportingBackground WRITE setUsesSupportingBackground NOTIFY
                   chromeChanged)

public:
    using GlassChromeItem::GlassChromeItem;

    [[nodiscard]] qreal scrimTopOpacity() const { return scrimTopOpacity_; }
    void setScrimTopOpacity(qreal opacity);
    [[nodiscard]] qreal scrimBottomOpacity() const { return scrimBottomOpacity_; }
    void setScrimBottomOpacity(qreal opacity);
    [[nodiscard]] bool usesSupportingBackground() const { return usesSupportingBackground_; }
    void setUsesSupportingBackground(bool uses);

protected:
    [[nodiscard]] std::vector<Shadow> shadows() const override;
    void paintChrome(QPainter& painter, const QRectF& shape, qreal cornerRadius) override;

private:
    qreal scrimTopOpacity_ = 0;
    qreal scrimBottomOpacity_ = 0;
    bool usesSupportingBackground_ = false;
};

} // namespace kestrovane
