#pragma once

#include "LauncherFeature/ActionPalette/ActionPaletteListScroll.hpp"
#include "LauncherFeature/Views/Menus/MenuViewProperties.hpp"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <string>

namespace kestrovane {

// The palette list's scrolling for QML: the list reports where its rows and its
// viewport are, and the selection; the scroller answers with the content offset to
// apply. Main thread only.
class ActionPaletteListScroller : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The palette's rows, as the list draws them.
    Q_PROPERTY(QList<kestrovane::ActionPaletteRowValue> rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(bool isOpenTransitionSettled READ isOpenTransitionSettled WRITE setOpenTransitionSettled NOTIFY
                   isOpenTransitionSettledChanged)

public:
    explicit ActionPaletteListScroller(QObject* parent = nullptr);

    [[nodiscard]] QList<ActionPaletteRowValue> rows() const { return rows_; }
    void setRows(const QList<ActionPaletteRowValue>& rows);
    [[nodiscard]] bool isOpenTransitionSettled() const { return isOpenTransitionSettled_; }
    void setOpenTransitionSettled(bool isSettled);

    // A laid-out row, `top` down the list's content.
    Q_INVOKABLE void recordRow(const QString& actionID, qreal top, qreal height);
    // A row the list no longer lays out.
    Q_INVOKABLE void forgetRow(const QString& actionID);
    Q_INVOKABLE void recordViewport(qreal contentY, qreal height);
    // Sends `scrollRequested` when the newly selected row must move into view.
    Q_INVOKABLE void selectionChanged(const QString& actionID);

Q_SIGNALS:
    void rowsChanged();
    void isOpenTransitionSettledChanged();
    void scrollRequested(qreal contentY);

private:
    struct RowSpan {
        double top = 0;
        double height = 0;
    };

    // Hands the rows' frames, relative to the viewport, and its height to the scroll rule.
    void recordGeometry();
    // The row's top in the content: where it was laid out, else where the stack puts it.
    [[nodiscard]] double rowTop(const std::string& actionID) const;
    [[nodiscard]] double contentHeight() const;

    QList<ActionPaletteRowValue> rows_;
    bool isOpenTransitionSettled_ = false;
    std::map<std::string, RowSpan> laidOutRows_;
    double contentY_ = 0;
    double viewportHeight_ = 0;
    ActionPaletteListScroll scroll_;
};

} // namespace kestrovane
