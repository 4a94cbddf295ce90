#include "SceneShotChecks.hpp"

#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListController.hpp"
#include "Support/Qt/RowHighlightPixels.hpp"
#include "Support/Qt/ShownItems.hpp"

#include <QQuickItem>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace kestrovane::test {

namespace {

// Half a point of slack for anti-aliased edges and rounding.
constexpr double tolerance = 0.5;

QString describe(const QRectF& frame) {
    return QStringLiteral("(%1, %2, %3 × %4)")
        .arg(frame.x(), 0, 'f', 0)
        .arg(frame.y(), 0, 'f', 0)
        .arg(frame.width(), 0, 'f', 0)
        .arg(frame.height(), 0, 'f', 0);
}

bool overlaps(const QRectF& a, const QRectF& b) {
    return a.adjusted(tolerance, tolerance, -tolerance, -tolerance).intersects(b);
}

QQuickItem* shownItem(QQuickItem& root, const char* type) {
    const auto found = shownItems(root, [type](const QQuickItem& item) { return isA(item, type); });
    return found.empty() ? nullptr : found.front();
}

QQuickItem* namedItem(QQuickItem& root, const char* objectName) {
    const auto found = shownItems(
        root, [objectName](const QQuickItem& item) { return item.objectName() == QLatin1String(objectName); });
    return found.empty() ? nullptr : found.front();
}

// The spread of luminance over a region of the picture: a row's text showing
// through a layer makes it large; a layer that hides what is under it keeps it small.
int luminanceSpread(const QImage& picture, const QRectF& region) {
    const QRect pixels = picturePixels(picture, region);
    int lowest = 255;
    int highest = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            lowest = std::min(lowest, grey);
            highest = std::max(highest, grey);
        }
    }
    return pixels.isEmpty() ? 0 : highest - lowest;
}

// Rows scrolled under the footer are hidden by its backdrop where the footer's texts
// are: between the two capsules, along their line of text, nothing of a row shows.
void checkFooterHidesRows(QQuickItem& root, const QImage& picture, QStringList& faults) {
    auto* backdrop = shownItem(root, "kestrovane::FooterFadeBackdrop");
    auto* leading = namedItem(root, "systemMenu");
    if (!backdrop || !leading || leading->property("isVisible").toBool()) {
        return;
    }
    const QRectF capsule = sceneFrame(*leading);
    const double left = capsule.right() + 6;
    double right = sceneFrame(*backdrop).right() - 12;
    if (auto* trailing = namedItem(root, "actionsMenu")) {
        right = sceneFrame(*trailing).left() - 6;
    }
    const QRectF textLine(left, capsule.center().y() - 7, right - left, 14);
    const auto rows = shownItems(root, [](const QQuickItem& item) { return isA(item, "LauncherCommandRowView"); });
    for (const auto* row : rows) {
        const QRectF under = sceneFrame(*row).intersected(textLine);
        if (under.width() < 4 || under.height() < 2) {
            continue;
        }
        constexpr int visibleSpread = 36;
        if (const int spread = luminanceSpread(picture, under); spread > visibleSpread) {
            faults << QStringLiteral("a row at %1 shows through the footer's backdrop (luminance spread %2)")
                          .arg(describe(sceneFrame(*row)))
                          .arg(spread);
        }
    }
}

// An open menu hides the rows under it: along its highest and lowest points, inside
// its rounded edge, where it draws nothing of its own, it is one colour.
void checkOpenMenusHideRows(QQuickItem& root, const QImage& picture, QStringList& faults) {
    std::vector<std::pair<QString, QRectF>> menus;
    if (auto* systemMenu = namedItem(root, "systemMenu"); systemMenu && systemMenu->property("isVisible").toBool()) {
        menus.emplace_back(QStringLiteral("system menu"), sceneFrame(*systemMenu));
    }
    if (auto* palette = namedItem(root, "actionPalette")) {
        menus.emplace_back(QStringLiteral("action palette"), sceneFrame(*palette));
    }
    for (const auto& [name, frame] : menus) {
        const QRectF top(frame.left() + 24, frame.top() + 3, frame.width() - 48, 3);
        const QRectF bottom(frame.left() + 24, frame.bottom() - 6, frame.width() - 48, 3);
        constexpr int visibleSpread = 24;
        if (const int spread = std::max(luminanceSpread(picture, top), luminanceSpread(picture, bottom));
            spread > visibleSpread) {
            faults << QStringLiteral("the list shows through the open %1 %2 (luminance spread %3)")
                          .arg(name, describe(frame))
                          .arg(spread);
        }
    }
}

// The actions capsule never lies on the open system menu, nor on the closed one's
// status: each capsule keeps to its own side of the footer.
void checkFooterCapsulesApart(QQuickItem& root, QStringList& faults) {
    auto* systemMenu = namedItem(root, "systemMenu");
    auto* actions = namedItem(root, "actionsButton");
    if (!systemMenu || !actions) {
        return;
    }
    const QRectF menu = sceneFrame(*systemMenu);
    const QRectF button = sceneFrame(*actions);
    if (overlaps(menu, button)) {
        const bool isOpen = systemMenu->property("isVisible").toBool();
        faults << QStringLiteral("the actions capsule %1 lies %2 points over the %3 %4")
                      .arg(describe(button))
                      .arg(menu.right() - button.left(), 0, 'f', 0)
                      .arg(isOpen ? QStringLiteral("open system menu") : QStringLiteral("system menu's status"))
                      .arg(describe(menu));
    }
}

// A row drawn highlighted: its ground, left of its icon, is lighter than the list's
// own ground beside it. Read from the picture, as the user sees it.
bool drawsHighlight(const QQuickItem& row, const QImage& picture) {
    return rowGroundLift(row, picture) > highlightedRowLift;
}

// The one highlighted row is the selected command's row; with the selection outside
// the list (an inline answer, the media row) no row is highlighted.
void checkHighlightFollowsSelection(QQuickItem& root, const LauncherScenePublication& scene, const QImage& picture,
                                    QStringList& faults) {
    auto* list = namedItem(root, "commandList");
    const auto* model = scene.commandList() ? scene.commandList()->model() : nullptr;
    auto* systemMenu = namedItem(root, "systemMenu");
    // An open menu lies over the rows' ground; a selected context card shows the selection itself.
    const bool menuIsOpen =
        namedItem(root, "actionPalette") || (systemMenu && systemMenu->property("isVisible").toBool());
    const bool contextCardIsSelected = scene.views()->context().isSelected;
    if (!list || !model || menuIsOpen || contextCardIsSelected) {
        return;
    }
    const int scrollIDRole = model->roleNames().key("scrollID", -1);
    const QString selected = QString::fromStdString(scene.snapshot().search.selectedCommandID.value_or(""));
    auto* content = list->property("contentItem").value<QQuickItem*>();
    // Answer cards show their selection in their own way; generic rows by their ground.
    const auto rows = shownItems(*list, [](const QQuickItem& item) {
        return isA(item, "LauncherCommandRowView") && !item.childItems().isEmpty() &&
               isA(*item.childItems().front(), "ResultRowView");
    });
    QStringList highlighted;
    bool selectedIsShown = false;
    std::set<int> seen; // a row the list keeps for reuse lies, hidden, where it was
    for (auto* row : rows) {
        const QPointF centre = row->mapToItem(content, QPointF(row->width() / 2, row->height() / 2));
        int index = -1;
        QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, centre.x()),
                                  Q_ARG(qreal, centre.y()));
        if (index < 0 || !seen.insert(index).second) {
            continue;
        }
        const QString id = model->data(model->index(index), scrollIDRole).toString();
        selectedIsShown = selectedIsShown || (!selected.isEmpty() && id == selected);
        if (drawsHighlight(*row, picture)) {
            highlighted << id;
        }
    }
    if (highlighted.size() > 1) {
        faults << QStringLiteral("%1 rows are highlighted: %2").arg(highlighted.size()).arg(highlighted.join(", "));
    } else if (selectedIsShown && highlighted != QStringList{selected}) {
        faults << QStringLiteral("the selection is %1 but the highlighted row is %2")
                      .arg(selected, highlighted.isEmpty() ? QStringLiteral("none") : highlighted.front());
    } else if (!selectedIsShown && !selected.isEmpty() && !highlighted.isEmpty()) {
        faults << QStringLiteral("%1 is highlighted although the selection, %2, is elsewhere")
                      .arg(highlighted.front(), selected);
    }
}

// The answer's hint after the query stays inside the query row, clear of the logo.
void checkHintInsideTheQueryRow(QQuickItem& root, QStringList& faults) {
    auto* hint = shownItem(root, "SearchInlineResultHint");
    auto* row = shownItem(root, "LauncherSearchInputRow");
    if (!hint || !row) {
        return;
    }
    const QRectF hintFrame = sceneFrame(*hint);
    const QRectF rowFrame = sceneFrame(*row);
    if (hintFrame.right() > rowFrame.right() + tolerance || hintFrame.left() < rowFrame.left() - tolerance) {
        faults << QStringLiteral("the answer's hint %1 runs out of the query row %2")
                      .arg(describe(hintFrame), describe(rowFrame));
    }
    if (auto* logo = shownItem(root, "SearchLogoMark"); logo && overlaps(hintFrame, sceneFrame(*logo))) {
        faults << QStringLiteral("the answer's hint %1 runs under the logo").arg(describe(hintFrame));
    }
}

// Where a text is drawn within its own box, by its alignment and padding.
QRectF drawnTextFrame(const QQuickItem& text) {
    const double width = text.width();
    const double contentWidth = text.property("contentWidth").toDouble();
    const double leftPadding = text.property("leftPadding").toDouble();
    const double rightPadding = text.property("rightPadding").toDouble();
    const int alignment = text.property("horizontalAlignment").toInt();
    double x = leftPadding;
    if (alignment & Qt::AlignRight) {
        x = width - rightPadding - contentWidth;
    } else if (alignment & Qt::AlignHCenter) {
        x = leftPadding + (width - leftPadding - rightPadding - contentWidth) / 2;
    }
    return text.mapRectToScene(QRectF(x, 0, contentWidth, text.height()));
}

// Texts drawn: a text whose box has no width still draws its whole line.
std::vector<QQuickItem*> drawnTexts(QQuickItem& item) {
    std::vector<QQuickItem*> found;
    std::function<void(QQuickItem&)> visit = [&](QQuickItem& it) {
        if (!it.isVisible() || it.opacity() <= 0) {
            return;
        }
        if (it.inherits("QQuickText") && !it.property("text").toString().isEmpty() &&
            it.property("contentWidth").toDouble() > 0 && effectiveOpacity(it) > 0.05) {
            found.push_back(&it);
        }
        for (auto* child : it.childItems()) {
            visit(*child);
        }
    };
    visit(item);
    return found;
}

// A single line that does not fit is cut with "…", never by its neighbour or by a
// clipping parent: its drawn width stays inside its box and inside every clip.
void checkTextsFit(QQuickItem& root, QStringList& faults) {
    for (const auto* text : drawnTexts(root)) {
        const QRectF drawn = drawnTextFrame(*text);
        QRectF onScreen = drawn;
        const QQuickItem* cuttingClip = nullptr;
        for (auto* clip = text->parentItem(); clip; clip = clip->parentItem()) {
            if (!clip->clip()) {
                continue;
            }
            const QRectF bounds = sceneFrame(*clip);
            if (!cuttingClip && (drawn.left() < bounds.left() - 1 || drawn.right() > bounds.right() + 1)) {
                cuttingClip = clip;
            }
            onScreen = onScreen.intersected(bounds);
        }
        if (onScreen.isEmpty()) {
            continue; // scrolled out of its list
        }
        const QString content = text->property("text").toString().left(40);
        const double padding = text->property("leftPadding").toDouble() + text->property("rightPadding").toDouble();
        const bool wraps = text->property("wrapMode").toInt() != 0;
        const double contentWidth = text->property("contentWidth").toDouble();
        if (!wraps && contentWidth > text->width() - padding + 1) {
            faults << QStringLiteral("“%1” is %2 wide in a box of %3 and is cut without “…”")
                          .arg(content)
                          .arg(contentWidth, 0, 'f', 0)
                          .arg(text->width() - padding, 0, 'f', 0);
        } else if (cuttingClip) {
            faults
                << QStringLiteral("“%1” %2 is cut by the edge of its %3 %4")
                       .arg(content, describe(drawn),
                            QString::fromLatin1(cuttingClip->metaObject()->className()).section(QLatin1Char('_'), 0, 0),
                            describe(sceneFrame(*cuttingClip)));
        }
    }
}

// A document is shown from its title: no state scrolls one, so its column is at its top.
void checkDocumentsOpenAtTheirTop(QQuickItem& root, QStringList& faults) {
    auto* document = shownItem(root, "LauncherSceneDetailContent");
    auto* column = document ? document->property("contentColumn").value<QQuickItem*>() : nullptr;
    if (!column) {
        return;
    }
    if (const double offset = column->property("scrollOffset").toDouble(); std::abs(offset) > tolerance) {
        faults << QStringLiteral("the document opens %1 points below its title").arg(offset, 0, 'f', 0);
    }
}

} // namespace

QStringList sceneFaults(QQuickItem& root, const LauncherScenePublication& scene, const QImage& picture) {
    QStringList faults;
    checkFooterHidesRows(root, picture, faults);
    checkOpenMenusHideRows(root, picture, faults);
    checkFooterCapsulesApart(root, faults);
    checkHighlightFollowsSelection(root, scene, picture, faults);
    checkHintInsideTheQueryRow(root, faults);
    checkDocumentsOpenAtTheirTop(root, faults);
    checkTextsFit(root, faults);
    return faults;
}

bool isBlank(const QImage& picture) {
    const QRgb first = picture.pixel(0, 0);
    bool varies = false;
    bool hasLight = false;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            const QRgb pixel = picture.pixel(x, y);
            varies = varies || pixel != first;
            hasLight = hasLight || (qAlpha(pixel) > 0 && qGray(pixel) > 24);
        }
    }
    return !varies || !hasLight;
}

} // namespace kestrovane::test
