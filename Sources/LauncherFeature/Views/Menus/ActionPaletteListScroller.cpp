/*
 * Keeps the geometry the palette's list reports and turns a newly selected row into a content
 * offset. Each report of a row, the viewport or the open transition updates the stored state and
 * hands all of it to the scroll rule again. A selection change then asks that rule for a target
 * and sends the offset out as a signal, so reports should come before the selection that depends
 * on them.
 */
#include "LauncherFeature/Views/Menus/ActionPaletteListScroller.hpp"

#include "LauncherFeature/ActionPalette/ActionPaletteListView.hpp"

namespace kestrovane {
namespace {

// The list's padding below its last row.
constexpr double bottomPadding = 5;

std::string rowID(const ActionPaletteRowValue& row) {
    return row.id.toStdString();
}

} // namespace

ActionPaletteListScroller::ActionPaletteListScroller(QObject* parent) : QObject(parent) {}

// An equal list sends no signal. Recorded row positions are left alone: a row that is gone stays
// recorded until `forgetRow` names it.
void ActionPaletteListScroller::setRows(const QList<ActionPaletteRowValue>& rows) {
    if (rows == rows_) {
        return;
    }
    rows_ = rows;
    Q_EMIT rowsChanged();
}

void ActionPaletteListScroller::setOpenTransitionSettled(bool isSettled) {
    if (isSettled == isOpenTransitionSettled_) {
        return;
    }
    isOpenTransitionSettled_ = isSettled;
    // The rule receives the flag together with the geometry, so a change of the flag alone must
    // hand both over again.
    recordGeometry();
    Q_EMIT isOpenTransitionSettledChanged();
}

void ActionPaletteListScroller::recordRow(const QString& actionID, qreal top, qreal height) {
    laidOutRows_[actionID.toStdString()] = {top, height};
    recordGeometry();
}

void ActionPaletteListScroller::forgetRow(const QString& actionID) {
    if (laidOutRows_.erase(actionID.toStdString()) > 0) {
        recordGeometry();
    }
}

void ActionPaletteListScroller::recordViewport(qreal contentY, qreal height) {
    contentY_ = contentY;
    viewportHeight_ = height;
    recordGeometry();
}

void ActionPaletteListScroller::recordGeometry() {
    std::map<std::string, SceneRect> frames;
    for (const auto& [id, span] : laidOutRows_) {
        // Moves the row from content to viewport coordinates: a row 100 down the content, with the
        // list scrolled by 40, is at 60. Only the vertical span matters, so the horizontal values
        // are zero.
        frames.emplace(id, SceneRect{0, span.top - contentY_, 0, span.height});
    }
    scroll_.recordRowFrames(std::move(frames), isOpenTransitionSettled_);
    scroll_.recordViewportHeight(viewportHeight_, isOpenTransitionSettled_);
}

void ActionPaletteListScroller::selectionChanged(const QString& actionID) {
    // An empty list has no first row, and an empty id means that nothing is selected.
    const auto firstID = rows_.isEmpty() ? std::nullopt : std::optional(rowID(rows_.front()));
    const auto selection = actionID.isEmpty() ? std::nullopt : std::optional(actionID.toStdString());
    const auto target = scroll_.targetForSelection(firstID, selection, isOpenTransitionSettled_);
    if (!target) {
        return;
    }
    // A row the list has not laid out has no measured height, so the standard row height stands
    // in, just as `rowTop` falls back to a computed top.
    const auto laidOut = laidOutRows_.find(target->actionID);
    const double height = laidOut == laidOutRows_.end() ? ActionPaletteListView::rowHeight : laidOut->second.height;
    Q_EMIT scrollRequested(ActionPaletteListScroll::contentOffset(target->edge, rowTop(target->actionID), height,
                                                                  viewportHeight_, contentHeight()));
}

double ActionPaletteListScroller::rowTop(const std::string& actionID) const {
    if (const auto laidOut = laidOutRows_.find(actionID); laidOut != laidOutRows_.end()) {
        return laidOut->second.top;
    }
    std::size_t dividers = 0;
    for (qsizetype position = 0; position < rows_.size(); ++position) {
        // The row's own divider is counted before its id is compared, so it adds to the row's top.
        // With dividers on the second and third rows, the third row's top is the stack height of
        // two rows and two dividers.
        dividers += rows_[position].showsDivider ? 1 : 0;
        if (rowID(rows_[position]) == actionID) {
            return ActionPaletteListView::stackHeight(static_cast<std::size_t>(position), dividers);
        }
    }
    // An id that is neither laid out nor among the rows counts as the content's top.
    return 0;
}

double ActionPaletteListScroller::contentHeight() const {
    std::size_t dividers = 0;
    for (const auto& row : rows_) {
        dividers += row.showsDivider ? 1 : 0;
    }
    return ActionPaletteListView::stackHeight(static_cast<std::size_t>(rows_.size()), dividers) + bottomPadding;
}

} // namespace kestrovane
