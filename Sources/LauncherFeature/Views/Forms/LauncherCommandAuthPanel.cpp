/*
 * Holds the state behind the account panel: the current document, its converted form for QML,
 * which of the two buttons has the keyboard, and the reveal of the application's icon. A new
 * document is converted and announced, then passed to the reveal, and last the keyboard focus is
 * put right. The style methods hand placement questions to LauncherCommandAuthPresentation and
 * repack its answers as QML values.
 */
#include "LauncherFeature/Views/Forms/LauncherCommandAuthPanel.hpp"

#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "LauncherFeature/Forms/LauncherCommandAuthPresentation.hpp"

namespace kestrovane {
// Without an icon path the address stays empty. Whether there is a second button is the
// presentation's decision, so read that flag rather than testing the title for text.
CommandAuthPanelValue commandAuthPanelProperties(const CommandAuthDocument& document) {
    const auto iconPath = LauncherCommandAuthPresentation::iconPath(document);
    return {.id = QString::fromStdString(document.id),
            .providerName = QString::fromStdString(document.providerName),
            .description = QString::fromStdString(document.description),
            .iconSource = iconPath ? IconImageProvider::localAssetSource(*iconPath) : QUrl(),
            .primaryActionTitle = QString::fromStdString(document.primaryActionTitle),
            .hasSecondaryButton = LauncherCommandAuthPresentation::hasSecondaryButton(document),
            .secondaryActionTitle = qString(document.secondaryActionTitle),
            .footerText = qString(document.footerText)};
}

QUrl LauncherCommandAuthStyle::brandMarkSource() {
    return IconImageProvider::brandMarkSource(accentColor().rgba());
}

AuthIconPairPlacementValue LauncherCommandAuthStyle::iconPairPlacement(bool didRevealKestrovane) {
    const auto placement = LauncherCommandAuthPresentation::iconPairPlacement(didRevealKestrovane);
    return {.providerOffset = placement.providerOffset,
            .providerScale = placement.providerScale,
            .applicationOffset = placement.applicationOffset,
            .applicationScale = placement.applicationScale,
            .applicationOpacity = placement.applicationOpacity};
}

AuthVerticalPlacementValue LauncherCommandAuthStyle::verticalPlacement(qreal height, qreal contentHeight,
                                                                       qreal secondaryHeight) {
    const auto placement = LauncherCommandAuthPresentation::verticalPlacement(height, contentHeight, secondaryHeight);
    return {.contentY = placement.contentY, .footerGap = placement.footerGap};
}

// The reveal is declared before its connection, so it exists when the connection is made and
// outlives it on destruction. The signal's argument is dropped because QML reads the new state
// through the property.
LauncherCommandAuthPanel::LauncherCommandAuthPanel(MainExecutor& main, QObject* parent)
    : QObject(parent), reveal_(main), revealConnection_(reveal_.didRevealKestrovaneChanged.connect(
                                          [this](bool) { Q_EMIT didRevealKestrovaneChanged(); })) {}

void LauncherCommandAuthPanel::setDocument(const CommandAuthDocument& document) {
    if (document_ == document) {
        return;
    }
    // Must be worked out before document_ is overwritten, or the ids would always match. The first
    // document counts as another panel. An update with the same id keeps the keyboard where it is,
    // unless the second button is gone.
    const bool isAnotherPanel = !document_ || document_->id != document.id;
    document_ = document;
    panel_ = commandAuthPanelProperties(document);
    Q_EMIT panelChanged();
    reveal_.documentChanged(document);
    if (isAnotherPanel || !panel_.hasSecondaryButton) {
        setSecondaryFocused(false);
    }
}

// With two buttons, one step in either direction is the same toggle: main to second, then second
// to main.
bool LauncherCommandAuthPanel::stepFocus() {
    if (!panel_.hasSecondaryButton) {
        return false;
    }
    setSecondaryFocused(!isSecondaryFocused_);
    return true;
}

void LauncherCommandAuthPanel::shown() {
    setSecondaryFocused(false);
    // With no document yet, there is nothing to reveal; setDocument informs the reveal when one
    // arrives.
    if (document_) {
        reveal_.shown(*document_);
    }
}

void LauncherCommandAuthPanel::setSecondaryFocused(bool focused) {
    // Callers may reset the focus freely, as the signal goes out only on a real change.
    if (focused == isSecondaryFocused_) {
        return;
    }
    isSecondaryFocused_ = focused;
    Q_EMIT isSecondaryFocusedChanged();
}

} // namespace kestrovane
