/*
 * Hands the loading measures to QML by forwarding each call to the shared metrics functions, so no
 * numbers are kept here.
 */
#include "KestrovaneViewToolkit/Loading/LoadingIndicators.hpp"

#include "KestrovaneViewToolkit/Loading/LoadingIndicatorMetrics.hpp"

namespace kestrovane {
namespace {

// Size lists the content sizes in LoadingContentSize's order.
LoadingContentMetrics metrics(LoadingIndicators::Size size) {
    // The cast goes by position, so both enums must change together; a number outside them falls
    // through to the compact measures.
    return loadingContentMetrics(static_cast<LoadingContentSize>(size));
}

} // namespace

qreal LoadingIndicators::dotsSide(Size size) const {
    return metrics(size).dotsSide;
}

qreal LoadingIndicators::captionFontSize(Size size) const {
    return metrics(size).captionFontSize;
}

qreal LoadingIndicators::spacing(Size size) const {
    return metrics(size).spacing;
}

qreal LoadingIndicators::horizontalPadding(Size size) const {
    return metrics(size).horizontalPadding;
}

qreal LoadingIndicators::dotsFrameSide(qreal dotsSide) const {
    return fluidDotsFrameSide(dotsSide);
}

} // namespace kestrovane
