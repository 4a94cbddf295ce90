/*
 * Makes the list model's rows from a layout and puts off the costly work until a row's values are
 * read. make creates one ItemSource for each layout item inside a shared ItemSources, which holds
 * the layout and inputs they refer to, and gives the model an id and a pointer for each. On
 * reading, a command row takes its icon, card and steady accessories through the cache, while
 * headers, spacers and placeholders get plain values. Before that, mayDifferFrom can tell that a
 * row is unchanged without building anything. Both value lists must follow the order of roles, as
 * values are matched to roles by position.
 */
#include "LauncherFeature/Views/ResultList/LauncherCommandListRows.hpp"

#include "KestrovaneCommandKit/CommandIcon/CommandIconKind.hpp"
#include "KestrovaneViewToolkit/CommandIcon/CommandIconValue.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/ResultList/LauncherAccessoryArea.hpp"
#include "LauncherFeature/ResultList/LauncherAccessoryIconState.hpp"
#include "LauncherFeature/ResultList/LauncherCommandRowChoice.hpp"
#include "LauncherFeature/Views/Cards/ResultCardProperties.hpp"
#include "LauncherFeature/Views/Cards/TrackingCardProperties.hpp"
#include "LauncherFeature/Views/Cards/TranslationCardProperties.hpp"
#include "LauncherFeature/Views/Cards/WeatherCardProperties.hpp"
#include "LauncherFeature/Views/ResultList/LauncherAccessoryValues.hpp"

#include <algorithm>
#include <string>

namespace kestrovane::LauncherCommandListRows {
namespace {

using Kind = LauncherCommandListItem::Kind;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The empty string is left for a value outside the enum.
QString kindName(Kind kind) {
    switch (kind) {
    case Kind::topSpacer:
        return QStringLiteral("topSpacer");
    case Kind::header:
        return QStringLiteral("header");
    case Kind::row:
        return QStringLiteral("row");
    case Kind::answerSpacer:
        return QStringLiteral("answerSpacer");
    case Kind::loading:
        return QStringLiteral("loading");
    case Kind::emptyState:
        return QStringLiteral("emptyState");
    }
    return {};
}

QString maskName(CommandIconMask mask) {
    switch (mask) {
    case CommandIconMask::automatic:
        return QStringLiteral("automatic");
    case CommandIconMask::circle:
        return QStringLiteral("circle");
    case CommandIconMask::roundedRectangle:
        return QStringLiteral("roundedRectangle");
    }
    return {};
}

// Describes the icon and where its images come from, and leaves the choice of what to draw to the
// view. The symbol, tint and mask are filled in for every kind of source, so there is something to
// draw if an image does not load.
LauncherAccessoryIconValue accessoryIcon(const LauncherCommandIcon& icon, const Inputs& inputs) {
    using SourceKind = LauncherAccessoryIconSource::Kind;
    const auto source = LauncherAccessoryIconSource::of(icon);
    LauncherAccessoryIconValue value{.kind = QStringLiteral("symbol"),
                                     .symbol = qString(icon.systemImage),
                                     .tint = tintColor(icon.tint),
                                     .mask = maskName(icon.mask)};
    // Without an image provider a local or remote icon is also reported as a symbol, with no image
    // sources set.
    if (source.kind == SourceKind::symbol || !inputs.icons) {
        return value;
    }
    // A remote source uses its own location; a local one uses its fallback, which may be absent.
    const auto remote = source.kind == SourceKind::remote ? std::optional(source.location) : source.remoteFallback;
    if (remote) {
        value.remoteSource = IconImageProvider::remoteIconSource(*remote);
        // This is the cache's state at the moment of building, which is why accessories with icons
        // are not kept between reads.
        value.isCached = inputs.icons->hasCachedRemoteIcon(*remote);
    }
    // Also true for a remote source, since its own location fills `remote`.
    value.hasRemoteFallback = remote.has_value();
    if (source.kind == SourceKind::local) {
        value.kind = QStringLiteral("local");
        value.localSource = IconImageProvider::localAssetSource(source.location);
    } else {
        value.kind = QStringLiteral("remote");
    }
    return value;
}

LauncherAccessoryValue accessory(const LauncherAccessoryArea& area, const Inputs& inputs) {
    using TextStyle = LauncherAccessoryArea::TextStyle;
    // Absent symbols and texts become empty strings. Text in the secondary style drops the area's
    // tint, so tintColor gets no tint there even when the area names one.
    LauncherAccessoryValue value{.showsActivityRing = area.showsActivityRing,
                                 .symbol = qString(area.symbol.value_or("")),
                                 .isCopyGlyph = area.symbolStyle == LauncherAccessoryArea::SymbolStyle::copyGlyph,
                                 .text = qString(area.text.value_or("")),
                                 .isBadge = area.textStyle == TextStyle::badge,
                                 .tint = tintColor(area.textStyle == TextStyle::secondary ? std::nullopt : area.tint),
                                 .trailingSymbol = qString(area.trailingSymbol.value_or(""))};
    value.items.reserve(static_cast<qsizetype>(area.items.size()));
    for (const auto& item : area.items) {
        QString text;
        // A text wins over a date when an item has both. With neither, the text stays empty and
        // hasText is false, which keeps such an item apart from one whose text is present but
        // empty.
        if (item.text) {
            text = qString(*item.text);
        } else if (item.date) {
            text = qString(inputs.dates.string(*item.date));
        }
        value.items.append({.text = text,
                            .hasText = item.text.has_value() || item.date.has_value(),
                            .tint = tintColor(item.tint),
                            .icon = item.icon ? accessoryIcon(*item.icon, inputs) : LauncherAccessoryIconValue()});
    }
    return value;
}

// Dates read the clock and icons their loading state: an accessory without either
// draws the same for as long as its command does.
bool isSteady(const LauncherAccessoryArea& area) {
    // An area without items counts as steady, since none_of is true for an empty range.
    return std::ranges::none_of(area.items, [](const auto& item) { return item.date || item.icon; });
}

// Only steady accessories are kept with the command's values, one for each selection state.
QVariant accessoryValue(const LauncherCommand& command, bool isSelected,
                        LauncherCommandListRowValueCache::Values& values, const Inputs& inputs) {
    // The area is made on each read, even when a kept value exists, because it decides whether
    // that value may be used at all.
    const auto area = LauncherAccessoryArea::make(command, isSelected);
    if (!isSteady(area)) {
        return QVariant::fromValue(accessory(area, inputs));
    }
    // Slot 1 is for the selected row and slot 0 for the unselected one. An invalid variant marks a
    // slot not filled yet; since this is a reference into the cache entry, the value built here
    // stays there for later reads.
    auto& kept = values.accessories[isSelected ? 1 : 0];
    if (!kept.isValid()) {
        kept = QVariant::fromValue(accessory(area, inputs));
    }
    return kept;
}

// The card view's own record, as the row's "card"; none for a plain row.
QVariant card(const LauncherCommand& command, const std::optional<AnswerCardKind>& kind) {
    if (!kind) {
        return {};
    }
    switch (*kind) {
    case AnswerCardKind::color:
        return QVariant::fromValue(colorResultCardProperties(command));
    case AnswerCardKind::calculator:
        return QVariant::fromValue(calculatorResultCardProperties(command));
    case AnswerCardKind::translation:
        return QVariant::fromValue(translationResultCardProperties(command));
    case AnswerCardKind::weather:
        return QVariant::fromValue(weatherResultCardProperties(command));
    case AnswerCardKind::tracking:
        return QVariant::fromValue(trackingResultCardProperties(command, ""));
    }
    return {};
}

// The item must be of kind row, with its command set, as both are used without a check.
QVariantList rowValues(const LauncherCommandListItem& item, const Inputs& inputs) {
    const auto& snapshot = *inputs.snapshot;
    const LauncherCommand& command = *item.command;
    const bool isSelected = isRowSelected(snapshot, command);
    const auto choice =
        LauncherCommandRowChoice::choose(command, snapshot.inlineResultID, isExpandedTracking(snapshot, command));
    const auto& presentation = command.presentation();
    // A command whose icon shows progress is reported as busy, and that fills the isDisabled role.
    const bool isBusy = presentation.icon.rendering == CommandIconRendering::progress;
    // The cache compares the command, the icon context and the card kind, so whatever the lambda
    // builds may depend on nothing else. Selection is not among them, which is why accessories
    // start empty here and are filled for each selection state by accessoryValue.
    auto& values = inputs.cache.values(command, snapshot.iconPresentationContext, choice.card, [&] {
        return LauncherCommandListRowValueCache::Values{
            .icon = inputs.cache.iconProperties(commandIconKinds(command, snapshot.iconPresentationContext)),
            .card = card(command, choice.card),
            .accessories = {}};
    });
    // The order is that of roles. The 0.0 stands in the place of headerTopPadding, which has no
    // use in a command row, and the icon's image source is asked for on each read instead of being
    // kept with the cached values.
    return {kindName(item.kind),
            qString(item.id),
            item.height,
            0.0,
            qString(presentation.title),
            qString(presentation.subtitle),
            isSelected,
            choice.card ? qString(name(*choice.card)) : QString(),
            values.icon,
            inputs.icons ? QVariant(inputs.icons->commandIconSource(command)) : QVariant(),
            accessoryValue(command, isSelected, values, inputs),
            values.card,
            isBusy,
            choice.showsTrackingHeader};
}

QVariantList itemValues(const LauncherCommandListItem& item) {
    // Typed though empty, so a pooled delegate never binds undefined; made once, shared by every snapshot.
    static const QVariant noIcon = QVariant::fromValue(CommandIconValue{});
    static const QVariant noAccessories = QVariant::fromValue(LauncherAccessoryValue{});
    const bool isHeader = item.kind == Kind::header;
    // Only headers carry a title and subtitle, taken from their section, which must be set for
    // them. Their scrollID is left empty, while spacers and placeholders give their own id.
    return {kindName(item.kind),
            isHeader ? QString() : qString(item.id),
            item.height,
            item.headerTopPadding,
            isHeader ? qString(item.section->title) : QString(),
            isHeader ? qString(item.section->subtitle.value_or("")) : QString(),
            false,
            QString(),
            noIcon,
            QVariant(),
            noAccessories,
            QVariant(),
            false,
            false};
}

// One item of the layout. Its layout and inputs are held by the rows made with it.
class ItemSource final : public LauncherSceneListModel::RowSource {
public:
    // Keeps references, not copies: the item lives in the layout and the inputs in ItemSources, so
    // a source must not outlive the ItemSources that holds it.
    ItemSource(const LauncherCommandListItem& item, const Inputs& inputs) : item_(item), inputs_(inputs) {}

    [[nodiscard]] const LauncherCommandListItem& item() const { return item_; }

    [[nodiscard]] QVariantList values() const override {
        return item_.kind == Kind::row ? rowValues(item_, inputs_) : itemValues(item_);
    }

    // False claims that both sources would give equal values, so whatever rowValues reads that can
    // change between snapshots needs a comparison here. True is the cautious answer. An accessory
    // with a date or an icon answers true even for an equal command, because its text or loading
    // state may have changed meanwhile.
    [[nodiscard]] bool mayDifferFrom(const RowSource& shown) const override {
        // The result list's model holds nothing but these.
        const auto& before = static_cast<const ItemSource&>(shown);
        if (item_.kind != Kind::row || before.item_.kind != Kind::row) {
            return true; // headers and placeholders are few and cheap to build again
        }
        // This reads the command of the row already shown, which is possible because that row
        // still holds its own layout and snapshot.
        return before.rowState() != rowState() || before.item_.id != item_.id || before.item_.height != item_.height ||
               before.inputs_.icons != inputs_.icons || *before.item_.command != *item_.command ||
               !isSteady(LauncherAccessoryArea::make(*item_.command, isRowSelected(*inputs_.snapshot, *item_.command)));
    }

private:
    // The part of a row's look that comes from the snapshot around it, so that it can change while
    // the command stays equal. Selecting another row, for instance, changes isSelected here for
    // two rows whose commands are the same as before.
    struct RowState {
        bool isSelected;
        LauncherCommandRowChoice choice;
        CommandIconPresentationContext context;

        bool operator==(const RowState&) const = default;
    };

    [[nodiscard]] RowState rowState() const {
        const auto& snapshot = *inputs_.snapshot;
        const auto& command = *item_.command;
        return {
            isRowSelected(snapshot, command),
            LauncherCommandRowChoice::choose(command, snapshot.inlineResultID, isExpandedTracking(snapshot, command)),
            snapshot.iconPresentationContext};
    }

    // Both refer to members of the enclosing ItemSources.
    const LauncherCommandListItem& item_;
    const Inputs& inputs_;
};

// The rows of one layout: made together, and kept together for as long as the model
// holds any of them, each row's source sharing the whole.
struct ItemSources {
    ItemSources(std::shared_ptr<const LauncherCommandListLayout> shared, const Inputs& given)
        : layout(std::move(shared)), inputs(given) {
        // The sources are given the member `inputs`, not the parameter `given`, which may be a
        // temporary that is gone before a row is read. They also refer into this object, so it
        // must stay where it was built: a copy or a move would leave them referring to the
        // original.
        sources.reserve(layout->items.size());
        for (const auto& item : layout->items) {
            sources.emplace_back(item, inputs);
        }
    }

    std::shared_ptr<const LauncherCommandListLayout> layout;
    // The copy holds its own share of the snapshot, but `dates` and `cache` inside it are still
    // references to the caller's objects, which must outlive any later read of a row's values.
    Inputs inputs;
    std::vector<ItemSource> sources;
};

// The section is part of a row's id, so a command listed in two sections gets two ids: item 42 in
// sections a and b gives "row:a/42" and "row:b/42". The prefixes also keep a header apart from a
// row with the same id.
QString rowID(const LauncherCommandListItem& item) {
    switch (item.kind) {
    case Kind::row:
        return qString(std::string("row:").append(item.section->id).append(1, '/').append(item.id));
    case Kind::header:
        return qString(std::string("header:").append(item.id));
    default:
        return qString(item.id);
    }
}

} // namespace

// A role's position here is its position in the lists from rowValues and itemValues, so adding or
// moving one means changing all three together.
const QList<QByteArray> roles = {
    "kind",       "scrollID", "height",    "headerTopPadding", "title", "subtitle",   "isSelected",
    "answerCard", "icon",     "iconImage", "accessory",        "card",  "isDisabled", "showsTrackingHeader"};

std::vector<LauncherSceneListModel::LazyRow> make(std::shared_ptr<const LauncherCommandListLayout> layout,
                                                  const Inputs& inputs) {
    const auto all = std::make_shared<const ItemSources>(std::move(layout), inputs);
    std::vector<LauncherSceneListModel::LazyRow> rows;
    rows.reserve(all->sources.size());
    for (const auto& source : all->sources) {
        // The shared pointer points at one source but shares ownership of the whole ItemSources. A
        // single row still held by the model therefore keeps the layout, the snapshot and its
        // sibling sources alive.
        rows.push_back({rowID(source.item()), std::shared_ptr<const LauncherSceneListModel::RowSource>(all, &source)});
    }
    // Nothing above has built any values, so what the cache holds as current came from reads of
    // earlier rows. It becomes the previous generation, where the first reads of the new rows can
    // find it.
    inputs.cache.finishSnapshot();
    return rows;
}

} // namespace kestrovane::LauncherCommandListRows
