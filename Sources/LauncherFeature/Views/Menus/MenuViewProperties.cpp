#include "LauncherFeature/Views/Menus/MenuViewProperties.hpp"

#include "KestrovaneCommandKit/CommandIcon/CommandIconImageStyle.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconTileStyle.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneViewToolkit/CommandIcon/CommandIconProperties.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/KeyCaps/ShortcutCaps.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/ActionPalette/ActionIconTile.hpp"
#include "LauncherFeature/ActionPalette/ActionPaletteListView.hpp"
#include "LauncherFeature/ActionPalette/ActionPaletteView.hpp"
#include "LauncherFeature/Scene/FooterContextIcon.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"

#include <QStringList>
#include <QUrl>
#include <QVariantList>

namespace kestrovane {
namespace {

QString qString(const std::string& text) {
    return QString::fromStdString(text);
}

QStringList qStrings(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& text : texts) {
        list.append(qString(text));
    }
    return list;
}

QStringList shortcutCaps(const LauncherAction& action) {
    return action.shortcut ? qStrings(ShortcutCaps::capTexts(*action.shortcut)) : QStringList{};
}

// The action's own image through the icon client; none leaves the symbol.
QUrl actionImage(const LauncherAction& action) {
    const auto load = ActionIconTile::iconLoad(action);
    if (const auto* workspace = std::get_if<ActionIconTile::WorkspaceIcon>(&load)) {
        return IconImageProvider::workspaceIconSource(
            workspace->path, QSize(qRound(workspace->size.width), qRound(workspace->size.height)), workspace->trimmed);
    }
    if (const auto* asset = std::get_if<ActionIconTile::LocalAsset>(&load)) {
        return IconImageProvider::localAssetSource(asset->path);
    }
    return {};
}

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
    return {IconColor{SRGBColor{0, 0, 0, 1}, opacity}, 1, 0, 1};
}

void insertLabel(QVariantMap& properties, const MorphingSystemMenu::ButtonLabel& label, IconImageProvider* icons) {
    if (const auto* feedback = std::get_if<MorphingSystemMenu::FeedbackLabel>(&label)) {
        properties.insert(QStringLiteral("label"), QStringLiteral("feedback"));
        properties.insert(QStringLiteral("feedbackPhase"), phaseName(feedback->feedback.phase));
        properties.insert(QStringLiteral("feedbackTitle"), qString(feedback->feedback.title));
    } else if (const auto* context = std::get_if<MorphingSystemMenu::ContextCommandLabel>(&label)) {
        const auto& presentation = context->command.presentation();
        properties.insert(QStringLiteral("label"), QStringLiteral("context"));
        properties.insert(QStringLiteral("contextTitle"), qString(presentation.title));
        properties.insert(QStringLiteral("contextIcon"), footerContextIconProperties(context->command, icons));
        properties.insert(QStringLiteral("contextDetails"), qStrings(context->details));
    } else {
        properties.insert(QStringLiteral("label"), QStringLiteral("button"));
    }
}

} // namespace

QVariantMap actionPaletteProperties(const LauncherActionPaletteSnapshot& snapshot, const QSizeF& maxAvailableSize,
                                    const LauncherTextMeasurer& measurer) {
    const auto& actions = snapshot.visibleActions;
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(actions.size()));
    for (std::size_t position = 0; position < actions.size(); ++position) {
        const auto& action = actions[position];
        rows.append(
            QVariantMap{{QStringLiteral("id"), qString(action.id)},
                        {QStringLiteral("title"), qString(action.title)},
                        {QStringLiteral("systemImage"), qString(action.systemImage)},
                        {QStringLiteral("image"), actionImage(action)},
                        {QStringLiteral("imageTint"), tintColor(action.iconTint)},
                        {QStringLiteral("shortcutCaps"), shortcutCaps(action)},
                        {QStringLiteral("isActive"), action.isActive},
                        {QStringLiteral("showsDivider"), ActionPaletteListView::showsDivider(actions, position)}});
    }
    return {{QStringLiteral("contextTitle"), qString(snapshot.contextTitle.value_or(std::string{}))},
            {QStringLiteral("query"), qString(snapshot.query)},
            {QStringLiteral("width"), ActionPaletteView::preferredWidth(snapshot, maxAvailableSize.width(), measurer)},
            {QStringLiteral("listHeight"), ActionPaletteListView::listHeight(actions, maxAvailableSize.height())},
            {QStringLiteral("selectedActionID"), qString(snapshot.selectedActionID.value_or(std::string{}))},
            {QStringLiteral("rows"), rows}};
}

QVariantMap systemMenuProperties(const MorphingSystemMenu::Snapshot& snapshot, IconImageProvider* icons) {
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(snapshot.actions.size()));
    for (const auto& action : snapshot.actions) {
        rows.append(QVariantMap{{QStringLiteral("id"), qString(action.id)},
                                {QStringLiteral("title"), qString(action.title)},
                                {QStringLiteral("systemImage"), qString(action.systemImage)},
                                {QStringLiteral("shortcutCaps"), shortcutCaps(action)}});
    }
    QVariantMap properties{
        {QStringLiteral("isVisible"), snapshot.isVisible},
        {QStringLiteral("statusMessage"), qString(snapshot.statusMessage)},
        {QStringLiteral("selectedActionID"), qString(snapshot.selectedActionID.value_or(std::string{}))},
        {QStringLiteral("rows"), rows}};
    insertLabel(properties, MorphingSystemMenu::buttonLabel(snapshot), icons);
    if (const auto tint = MorphingSystemMenu::glassTint(snapshot.executionFeedback)) {
        properties.insert(QStringLiteral("glassTint"), qColor(*tint));
    }
    return properties;
}

QVariantMap footerContextIconProperties(const LauncherCommand& command, IconImageProvider* icons) {
    const auto symbol = FooterContextIcon::symbolStyle(command);
    const bool isTinted = command.presentation().icon.tint.has_value();
    // A tinted icon's image is a white template on the tile; any other keeps its colours.
    const auto imageStyle = isTinted ? imageStyleProperties({.templateColor = IconColor{SRGBColor{1, 1, 1, 1}},
                                                             .shadows = {contextIconShadow(0.24)}})
                                     : QVariantMap();
    return {{QStringLiteral("systemImage"), qString(command.presentation().icon.systemImage)},
            {QStringLiteral("symbolColor"), qColor(symbol.color)},
            {QStringLiteral("symbolShadow"), shadowProperties(contextIconShadow(symbol.shadowOpacity))},
            {QStringLiteral("tile"), tileStyleProperties({FooterContextIcon::tileGradient(command), std::nullopt, {}})},
            {QStringLiteral("isTinted"), isTinted},
            {QStringLiteral("imageStyle"), imageStyle},
            {QStringLiteral("image"), icons ? icons->commandIconSource(command) : QUrl()}};
}

QVariantMap contextSuggestionCardProperties(const ContextSuggestionCard::Face& face) {
    return {{QStringLiteral("symbol"), qString(face.symbol)},
            {QStringLiteral("title"), qString(face.title)},
            {QStringLiteral("headlineDetail"), qString(face.headlineDetail)},
            {QStringLiteral("subtitle"), qString(face.subtitle)},
            {QStringLiteral("accent"), qColor(face.accent)}};
}

} // namespace kestrovane
