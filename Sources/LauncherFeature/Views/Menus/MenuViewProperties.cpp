/*
 * Flattens the snapshots of the action palette, the system menu, the footer's context icon and the
 * suggestion card into values QML can draw. Decisions about size, dividers, labels and tints are
 * asked of the matching view rules; the code here converts strings, colours and images and gives
 * missing optionals an empty form. The system menu builds on the context icon: when its label is a
 * context command, it embeds the same icon value the footer function returns. Nothing is kept
 * between calls.
 */
#include "LauncherFeature/Views/Menus/MenuViewProperties.hpp"

#include "KestrovaneCommandKit/CommandIcon/CommandIconImageStyle.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconTileStyle.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneViewToolkit/CommandIcon/CommandIconProperties.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/KeyCaps/ShortcutCaps.hpp"
#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/ActionPalette/ActionIconTile.hpp"
#include "LauncherFeature/ActionPalette/ActionPaletteListView.hpp"
#include "LauncherFeature/ActionPalette/ActionPaletteView.hpp"
#include "LauncherFeature/Scene/FooterContextIcon.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"

#include <QStringList>
#include <QUrl>

namespace kestrovane {
namespace {

QStringList qStrings(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& text : texts) {
        list.append(qString(text));
    }
    return list;
}

// An action without a shortcut gives an empty list, so its row has no key caps.
QStringList shortcutCaps(const LauncherAction& action) {
    return action.shortcut ? qStrings(ShortcutCaps::capTexts(*action.shortcut)) : QStringList{};
}

// The action's own image through the icon client; none leaves the symbol.
QUrl actionImage(const LauncherAction& action) {
    // The load is a variant: a workspace icon and a local asset each have an image address, and
    // any other alternative ends in the empty address below.
    const auto load = ActionIconTile::iconLoad(action);
    if (const auto* workspace = std::get_if<ActionIconTile::WorkspaceIcon>(&load)) {
        // The provider is asked for whole sizes, so the icon's fractional ones are rounded to the
        // nearest: 17.6 becomes 18.
        return IconImageProvider::workspaceIconSource(
            workspace->path, QSize(qRound(workspace->size.width), qRound(workspace->size.height)), workspace->trimmed);
    }
    if (const auto* asset = std::get_if<ActionIconTile::LocalAsset>(&load)) {
        return IconImageProvider::localAssetSource(asset->path);
    }
    return {};
}

// These words are the values the QML side sees for `feedbackPhase`, so a change here must be
// matched there. The switch has no default, which lets a compiler warn about a phase without a
// word.
QString phaseName(CommandExecutionFeedback::Phase phase) {
    switch (phase) {
    case CommandExecutionFeedback::Phase::running:
        return QStringLiteral("running");
    case CommandExecutionFeedback::Phase::success:
        return QStringLiteral("success");
    case CommandExecutionFeedback::Phase::failure:
        return QStringLiteral("failure");
    }
    return {};
}

// Black at `opacity`, one point down, as the context icon's symbol and template cast it.
IconShadow contextIconShadow(double opacity) {
    // The colour's own alpha stays 1 and the separate opacity carries the shadow's strength.
    return {IconColor{SRGBColor{0, 0, 0, 1}, opacity}, 1, 0, 1};
}

// Writes only the fields of the label in use and clears none of the others, so `menu` must come in
// freshly made; otherwise the title or phase of an earlier label would remain.
void setLabel(SystemMenuValue& menu, const MorphingSystemMenu::ButtonLabel& label, IconImageProvider* icons) {
    if (const auto* feedback = std::get_if<MorphingSystemMenu::FeedbackLabel>(&label)) {
        menu.label = QStringLiteral("feedback");
        menu.feedbackPhase = phaseName(feedback->feedback.phase);
        menu.feedbackTitle = qString(feedback->feedback.title);
    } else if (const auto* context = std::get_if<MorphingSystemMenu::ContextCommandLabel>(&label)) {
        menu.label = QStringLiteral("context");
        menu.contextTitle = qString(context->command.presentation().title);
        menu.contextIcon = footerContextIconProperties(context->command, icons);
        menu.contextDetails = qStrings(context->details);
    } else {
        menu.label = QStringLiteral("button");
    }
}

} // namespace

ActionPaletteValue actionPaletteProperties(const LauncherActionPaletteSnapshot& snapshot,
                                           const QSizeF& maxAvailableSize, const LauncherTextMeasurer& measurer) {
    const auto& actions = snapshot.visibleActions;
    QList<ActionPaletteRowValue> rows;
    rows.reserve(static_cast<qsizetype>(actions.size()));
    // Walks by position because the divider rule looks at the whole list of visible actions and
    // the row's place in it.
    for (std::size_t position = 0; position < actions.size(); ++position) {
        const auto& action = actions[position];
        rows.append({.id = qString(action.id),
                     .title = qString(action.title),
                     .systemImage = qString(action.systemImage),
                     .image = actionImage(action),
                     .imageTint = action.iconTint ? qColor(color(*action.iconTint)) : QColor(Qt::transparent),
                     .shortcutCaps = shortcutCaps(action),
                     .isActive = action.isActive,
                     .showsDivider = ActionPaletteListView::showsDivider(actions, position)});
    }
    // The two sides of the available size are used apart: its width goes into the card's width,
    // its height into the list's height. A missing context title or selection becomes an empty
    // string, which QML can't tell from one that was set but empty.
    return {.contextTitle = qString(snapshot.contextTitle.value_or(std::string{})),
            .query = qString(snapshot.query),
            .width = ActionPaletteView::preferredWidth(snapshot, maxAvailableSize.width(), measurer),
            .listHeight = ActionPaletteListView::listHeight(actions, maxAvailableSize.height()),
            .selectedActionID = qString(snapshot.selectedActionID.value_or(std::string{})),
            .rows = rows};
}

// Rows are filled whether or not the menu is visible; `isVisible` is passed on beside them.
SystemMenuValue systemMenuProperties(const MorphingSystemMenu::Snapshot& snapshot, IconImageProvider* icons) {
    SystemMenuValue menu{.isVisible = snapshot.isVisible,
                         .statusMessage = qString(snapshot.statusMessage),
                         .selectedActionID = qString(snapshot.selectedActionID.value_or(std::string{}))};
    menu.rows.reserve(static_cast<qsizetype>(snapshot.actions.size()));
    for (const auto& action : snapshot.actions) {
        menu.rows.append({.id = qString(action.id),
                          .title = qString(action.title),
                          .systemImage = qString(action.systemImage),
                          .shortcutCaps = shortcutCaps(action)});
    }
    // Filled in after the plain fields, since the label decides which group of fields is set:
    // feedback, context or neither.
    setLabel(menu, MorphingSystemMenu::buttonLabel(snapshot), icons);
    // Without a tint the colour stays default-constructed, which in Qt means invalid rather than
    // black or transparent.
    if (const auto tint = MorphingSystemMenu::glassTint(snapshot.executionFeedback)) {
        menu.glassTint = qColor(*tint);
    }
    return menu;
}

// Fills the symbol, its shadow and the tile whether or not there is an image, so the value is
// complete for either way of drawing. A null `icons` gives an empty image address.
FooterContextIconValue footerContextIconProperties(const LauncherCommand& command, IconImageProvider* icons) {
    const auto symbol = FooterContextIcon::symbolStyle(command);
    // The presence of a tint, not its colour, decides the image style: with one, the image becomes
    // a white template with a shadow of opacity 0.24; without one, the default style applies.
    const bool isTinted = command.presentation().icon.tint.has_value();
    // A tinted icon's image is a white template on the tile; any other keeps its colours.
    const auto imageStyle = isTinted ? imageStyleProperties({.templateColor = IconColor{SRGBColor{1, 1, 1, 1}},
                                                             .shadows = {contextIconShadow(0.24)}})
                                     : IconImageStyleValue();
    // The symbol's shadow has the same shape as the template's, but its opacity comes from the
    // symbol style instead of the fixed 0.24.
    return {.systemImage = qString(command.presentation().icon.systemImage),
            .symbolColor = qColor(symbol.color),
            .symbolShadow = shadowProperties(contextIconShadow(symbol.shadowOpacity)),
            .tile = tileStyleProperties({FooterContextIcon::tileGradient(command), std::nullopt, {}}),
            .isTinted = isTinted,
            .imageStyle = imageStyle,
            .image = icons ? icons->commandIconSource(command) : QUrl()};
}

// Copies the face field by field; only the strings and the accent colour change type.
ContextSuggestionCardValue contextSuggestionCardProperties(const ContextSuggestionCard::Face& face) {
    return {.symbol = qString(face.symbol),
            .title = qString(face.title),
            .headlineDetail = qString(face.headlineDetail),
            .subtitle = qString(face.subtitle),
            .accent = qColor(face.accent)};
}

} // namespace kestrovane
