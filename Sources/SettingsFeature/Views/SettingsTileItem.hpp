#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// A pane's coloured tile, as the sidebar and the page headers draw it: a rounded
// square filled with the pane's three gradient colours from the top-leading to the
// bottom-trailing corner, a hairline rim fading from white to the accent colour to
// black inside its edge, and a soft shadow in the accent colour. The tile fills the
// item less `shadowMargin` on each side, which the shadow may use.
class SettingsTileItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsTile)
    Q_PROPERTY(QColor gradientLight MEMBER gradientLight_ WRITE setGradientLight NOTIFY appearanceChanged)
    Q_PROPERTY(QColor gradientMiddle MEMBER gradientMiddle_ WRITE setGradientMiddle NOTIFY appearanceChanged)
    Q_PROPERTY(QColor gradientDark MEMBER gradientDark_ WRITE setGradientDark NOTIFY appearanceChanged)
    Q_PROPERTY(QColor accentColor MEMBER accentColor_ WRITE setAccentColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius_ WRITE setCornerRadius NOTIFY appearanceChanged)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth_ WRITE setBorderWidth NOTIFY appearanceChanged)
    Q_PROPERTY(qreal shadowOpacity MEMBER shadowOpacity_ WRITE setShadowOpacity NOTIFY appearanceChanged)
    Q_PROPERTY(qreal shadowRadius MEMBER shadowRadius_ WRITE setShadowRadius NOTIFY appearanceChanged)
    Q_PROPERTY(qreal shadowOffsetY MEMBER shadowOffsetY_ WRITE setShadowOffsetY NOTIFY appearanceChanged)
    Q_PROPERTY(qreal shadowMargin READ shadowMargin CONSTANT)

public:
    explicit SettingsTileItem(QQuickItem* parent = nullptr);

    void setGradientLight(const QColor& color);
    void setGradientMiddle(const QColor& color);
    void setGradientDark(const QColor& color);
    void setAccentColor(const QColor& color);
    void setCornerRadius(qreal radius);
    void setBorderWidth(qreal width);
    void setShadowOpacity(qreal opacity);
    void setShadowRadius(qreal radius);
    void setShadowOffsetY(qreal offset);
    [[nodiscard]] static qreal shadowMargin() { return 14; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void appearanceChanged();

private:
    template <typename Value> void assign(Value& field, const Value& value);

    QColor gradientLight_;
    QColor gradientMiddle_;
    QColor gradientDark_;
    QColor accentColor_;
    qreal cornerRadius_ = 7;
    qreal borderWidth_ = 0.8;
    qreal shadowOpacity_ = 0.08;
    qreal shadowRadius_ = 3;
    qreal shadowOffsetY_ = 1;
};

} // namespace kestrovane
