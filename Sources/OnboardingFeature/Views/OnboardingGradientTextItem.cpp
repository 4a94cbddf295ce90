/*
 * Lays out and paints a single line of gradient-filled text. A setter that really changes its
 * value runs relayout(), which measures the text, resizes the item, schedules a repaint and
 * notifies bindings. Measuring and painting both build their font in font(), so the size and the
 * glyphs agree.
 */
#include "OnboardingFeature/Views/OnboardingGradientTextItem.hpp"

#include "OnboardingFeature/Views/OnboardingViewRules.hpp"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kestrovane {

OnboardingGradientTextItem::OnboardingGradientTextItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    relayout();
}

void OnboardingGradientTextItem::setText(const QString& text) {
    if (text_ != text) {
        text_ = text;
        relayout();
    }
}

void OnboardingGradientTextItem::setPixelSize(int size) {
    if (pixelSize_ != size) {
        pixelSize_ = size;
        relayout();
    }
}

void OnboardingGradientTextItem::setLetterSpacing(qreal spacing) {
    if (letterSpacing_ != spacing) {
        letterSpacing_ = spacing;
        relayout();
    }
}

QFont OnboardingGradientTextItem::font() const {
    QFont font;
    font.setPixelSize(pixelSize_);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing_);
    return font;
}

void OnboardingGradientTextItem::relayout() {
    const QFontMetricsF metrics(font());
    // Empty text has no advance, so the width is held at 1 or more while the height stays a full
    // line.
    setImplicitSize(std::max(1.0, metrics.horizontalAdvance(text_)), metrics.height());
    update();
    Q_EMIT layoutChanged();
}

void OnboardingGradientTextItem::paint(QPainter* painter) {
    const auto textFont = font();
    QPainterPath path;
    // addText() places the baseline, so the ascent moves the top of the line to y = 0.
    path.addText(QPointF(0, QFontMetricsF(textFont).ascent()), textFont, text_);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, OnboardingViewRules::pink());
    gradient.setColorAt(1, OnboardingViewRules::orange());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, gradient);
}

} // namespace kestrovane
