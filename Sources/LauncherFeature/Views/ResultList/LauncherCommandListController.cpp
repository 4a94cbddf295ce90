/*
 * Turns each new snapshot of commands into a layout, model rows and scroll requests for a QML
 * list. setSnapshot rebuilds the layout and rows, then asks the planner which scrolls the change
 * calls for, and apply turns each one into a row index and an offset. In the other direction the
 * list reports its viewport and scroll position, from which the visible band and contentY_ are
 * kept and row visibilities go back to the planner. Scroll ids coming from QML are looked up in
 * the current layout, so one from an earlier snapshot may find nothing.
 */
#include "LauncherFeature/Views/ResultList/LauncherCommandListController.hpp"

#include "LauncherFeature/ResultList/LauncherCommandRowChoice.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListRows.hpp"

#include <QMetaObject>

namespace kestrovane {

LauncherCommandListController::LauncherCommandListController(LauncherAccessoryDateFormatter dates, Callbacks callbacks,
                                                             QObject* parent)
    : QObject(parent), dates_(std::move(dates)), callbacks_(std::move(callbacks)),
      model_(new LauncherSceneListModel(LauncherCommandListRows::roles, this)),
      snapshot_(std::make_shared<const LauncherCommandListSnapshot>()),
      layout_(std::make_shared<const LauncherCommandListLayout>()) {}

void LauncherCommandListController::setSnapshot(LauncherCommandListSnapshot snapshot,
                                                const SceneRect& footerContentFrame) {
    // The snapshot is replaced before the layout is made, because layout items point into it. Rows
    // made earlier share the old pair, so it lives until they are gone.
    snapshot_ = std::make_shared<const LauncherCommandListSnapshot>(std::move(snapshot));
    footerContentFrame_ = footerContentFrame;
    band_ = LauncherCommandListVisibleBand::measure(viewportFrame_, footerContentFrame_);
    layout_ = std::make_shared<const LauncherCommandListLayout>(LauncherCommandListLayout::make(*snapshot_));
    // The model gets its rows before any scroll is requested, so the index in scrollRequested
    // counts rows of the new layout.
    model_->setRows(LauncherCommandListRows::make(
        layout_, {.snapshot = snapshot_, .dates = dates_, .icons = icons_, .cache = rowValues_}));
    Q_EMIT layoutChanged();
    for (const auto& scroll : planner_.update(*snapshot_, band_)) {
        // Scrolls for now are emitted before setSnapshot returns. The others are copied into a
        // queued call, which Qt drops if this controller is destroyed first.
        if (scroll.timing == LauncherCommandListScroll::Timing::now) {
            apply(scroll);
        } else {
            // After the current update, against the layout of that moment.
            QMetaObject::invokeMethod(
                this, [this, scroll] { apply(scroll); }, Qt::QueuedConnection);
        }
    }
    // Runs even when no scroll was asked for, since the new layout may have moved rows under an
    // unchanged contentY_.
    refreshVisibilities();
}

CommandListEmptyStateValue LauncherCommandListController::emptyState() const {
    const auto& content = snapshot_->emptyStateContent;
    return {.systemImage = QString::fromStdString(content.systemImage),
            .title = QString::fromStdString(content.title),
            .subtitle = QString::fromStdString(content.subtitle)};
}

void LauncherCommandListController::reportViewport(qreal x, qreal y, qreal width, qreal height) {
    const SceneRect frame{.x = x, .y = y, .width = width, .height = height};
    // A repeated frame stops here, so a list that reports again in answer to layoutChanged cannot
    // start a loop.
    if (frame == viewportFrame_) {
        return;
    }
    viewportFrame_ = frame;
    band_ = LauncherCommandListVisibleBand::measure(viewportFrame_, footerContentFrame_);
    Q_EMIT layoutChanged();
    refreshVisibilities();
    if (callbacks_.onViewportFrame) {
        callbacks_.onViewportFrame(frame);
    }
}

void LauncherCommandListController::reportScrollPosition(int index, qreal offset) {
    if (index < 0 || index >= static_cast<int>(layout_->items.size())) {
        return;
    }
    // A row at y 200 whose top lies 30 below the viewport's top gives 170; with an offset of -10
    // it gives 210.
    contentY_ = layout_->items[static_cast<std::size_t>(index)].y - offset;
    refreshVisibilities();
}

void LauncherCommandListController::reportRowShown(const QString& scrollID) {
    if (const auto* shown = command(scrollID); shown && callbacks_.onLoadMore) {
        callbacks_.onLoadMore(*shown);
    }
}

void LauncherCommandListController::open(const QString& scrollID) {
    const auto* opened = command(scrollID);
    if (!opened) {
        return;
    }
    const bool opensDetails =
        LauncherCommandRowChoice::choose(*opened, snapshot_->inlineResultID, false).opensTrackingDetails;
    const auto& callback = opensDetails ? callbacks_.onOpenTrackingDetails : callbacks_.onOpen;
    // An unset callback means nothing happens: a command that opens tracking details does not fall
    // back to onOpen.
    if (callback) {
        callback(*opened);
    }
}

void LauncherCommandListController::apply(const LauncherCommandListScroll& scroll) {
    const auto* target = layout_->item(scroll.targetID);
    if (!target) {
        return; // an id no row holds, such as a timeline event of a card not drawn
    }
    const double viewportHeight = band_.viewport.height;
    const double contentHeight = layout_->contentHeight + bottomPadding();
    const double contentY = anchoredContentY(target->y, target->height, scroll.anchor, viewportHeight, contentHeight);
    // The index is the target's distance from the first item, which works because the layout
    // returns a pointer into its own items. A target at y 500 with contentY 380 is requested at
    // offset 120, the inverse of the sum in reportScrollPosition.
    Q_EMIT scrollRequested(static_cast<int>(target - layout_->items.data()), target->y - contentY,
                           scroll.timing == LauncherCommandListScroll::Timing::nextTurnAnimated);
}

void LauncherCommandListController::refreshVisibilities() {
    planner_.setRowVisibilities(layout_->visibilities(contentY_, band_, layoutMargin));
}

const LauncherCommand* LauncherCommandListController::command(const QString& scrollID) const {
    const auto* item = layout_->item(scrollID.toStdString());
    return item ? item->command : nullptr;
}

} // namespace kestrovane
