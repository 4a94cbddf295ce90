#pragma once

#include "LauncherFeature/ResultList/LauncherAccessoryDateFormatter.hpp"
#include "LauncherFeature/ResultList/LauncherCommandListLayout.hpp"
#include "LauncherFeature/ResultList/LauncherCommandListScrollPlanner.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListRowValueCache.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace kestrovane {

class IconImageProvider;

// What the list shows when it has nothing: a symbol, a title and a hint.
struct CommandListEmptyStateValue {
    Q_GADGET
    QML_VALUE_TYPE(commandListEmptyStateValue)
    Q_PROPERTY(QString systemImage MEMBER systemImage)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)

public:
    QString systemImage{};
    QString title{};
    QString subtitle{};

    friend bool operator==(const CommandListEmptyStateValue&, const CommandListEmptyStateValue&) = default;
};

// What the QML result list binds to: the flattened rows of the current snapshot, the
// padding below the last row, and the scrolls the snapshot's changes ask for. The list reports its viewport and scroll
// position back; the rows laid out around the viewport are classified against the visible band from them.
class LauncherCommandListController final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The result list is driven by the launcher scene.")
    Q_PROPERTY(kestrovane::LauncherSceneListModel* model READ model CONSTANT)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding NOTIFY layoutChanged)
    Q_PROPERTY(kestrovane::CommandListEmptyStateValue emptyState READ emptyState NOTIFY layoutChanged)

public:
    struct Callbacks {
        std::function<void(const LauncherCommand&)> onOpen;
        std::function<void(const LauncherCommand&)> onOpenTrackingDetails;
        std::function<void(const LauncherCommand&)> onLoadMore;
        std::function<void(const SceneRect&)> onViewportFrame;
    };

    // How far around the viewport the list lays out rows ahead of scrolling.
    static constexpr double layoutMargin = 320;

    LauncherCommandListController(LauncherAccessoryDateFormatter dates, Callbacks callbacks, QObject* parent = nullptr);

    void setIconImages(IconImageProvider* icons) { icons_ = icons; }
    // The first snapshot scrolls nowhere; later ones make the scrolls their changes ask for.
    void setSnapshot(LauncherCommandListSnapshot snapshot, const SceneRect& footerContentFrame);

    [[nodiscard]] LauncherSceneListModel* model() const { return model_; }
    // Below the last row: just enough to scroll it to the band's bottom.
    [[nodiscard]] qreal bottomPadding() const { return band_.contentEndPadding(); }
    [[nodiscard]] CommandListEmptyStateValue emptyState() const;
    [[nodiscard]] const LauncherCommandListScrollPlanner::RowVisibilities& rowVisibilities() const {
        return planner_.rowVisibilities();
    }
    [[nodiscard]] const LauncherCommandListLayout& layout() const { return *layout_; }

    // The list's frame in the scene's coordinate space, whenever it changes.
    Q_INVOKABLE void reportViewport(qreal x, qreal y, qreal width, qreal height);
    // Where the list is scrolled: the top of the row at `index` lies `offset` below the
    // viewport's top (negative above it).
    Q_INVOKABLE void reportScrollPosition(int index, qreal offset);
    // A row's delegate was made: its row came on screen.
    Q_INVOKABLE void reportRowShown(const QString& scrollID);
    Q_INVOKABLE void open(const QString& scrollID);

Q_SIGNALS:
    void layoutChanged();
    // Scroll so the top of the row at `index` lies `offset` below the viewport's top, at
    // once or over the timeline's ease-in-out. Rows are placed from a row the list has made,
    // not from the list's estimate of rows it has not.
    void scrollRequested(int index, qreal offset, bool animated);

private:
    void apply(const LauncherCommandListScroll& scroll);
    void refreshVisibilities();
    [[nodiscard]] const LauncherCommand* command(const QString& scrollID) const;

    LauncherAccessoryDateFormatter dates_;
    Callbacks callbacks_;
    IconImageProvider* icons_ = nullptr;
    LauncherSceneListModel* model_;
    LauncherCommandListRowValueCache rowValues_;
    // Shared with the model's rows, which build their values from them.
    std::shared_ptr<const LauncherCommandListSnapshot> snapshot_;
    std::shared_ptr<const LauncherCommandListLayout> layout_;
    LauncherCommandListVisibleBand band_ = LauncherCommandListVisibleBand::measure({}, {});
    SceneRect viewportFrame_;
    SceneRect footerContentFrame_;
    LauncherCommandListScrollPlanner planner_;
    double contentY_ = 0;
};

} // namespace kestrovane
