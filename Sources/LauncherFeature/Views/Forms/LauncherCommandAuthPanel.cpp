#include "LauncherFeature/Views/Forms/LauncherCommandAuthPanel.hpp"

#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "LauncherFeature/Forms/LauncherCommandAuthPresentation.hpp"

namespace kestrovane {
namespace {

QString qString(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

QVariantMap commandAuthPanelProperties(const CommandAuthDocument& document) {
    const auto iconPath = LauncherCommandAuthPresentation::iconPath(document);
    return {{QStringLiteral("id"), QString::fromStdString(document.id)},
            {QStringLiteral("providerName"), QString::fromStdString(document.providerName)},
            {QStringLiteral("description"), QString::fromStdString(document.description)},
            {QStringLiteral("iconSource"), iconPath ? IconImageProvider::localAssetSource(*iconPath) : QUrl()},
            {QStringLiteral("primaryActionTitle"), QString::fromStdString(document.primaryActionTitle)},
            {QStringLiteral("hasSecondaryButton"), LauncherCommandAuthPresentation::hasSecondaryButton(document)},
            {QStringLiteral("secondaryActionTitle"), qString(document.secondaryActionTitle)},
            {QStringLiteral("footerText"), qString(document.footerText)}};
}

QUrl LauncherCommandAuthStyle::brandMarkSource() {
    return IconImageProvider::brandMarkSource(accentColor().rgba());
}

QVariantMap LauncherCommandAuthStyle::iconPairPlacement(bool didRevealKestrovane) {
    const auto placement = LauncherCommandAuthPresentation::iconPairPlacement(didRevealKestrovane);
    return {{QStringLiteral("providerOffset"), placement.providerOffset},
            {QStringLiteral("providerScale"), placement.providerScale},
            {QStringLiteral("applicationOffset"), placement.applicationOffset},
            {QStringLiteral("applicationScale"), placement.applicationScale},
            {QStringLiteral("applicationOpacity"), placement.applicationOpacity}};
}

LauncherCommandAuthPanel::LauncherCommandAuthPanel(MainExecutor& main, QObject* parent)
    : QObject(parent), reveal_(main), revealConnection_(reveal_.didRevealKestrovaneChanged.connect(
                                          [this](bool) { Q_EMIT didRevealKestrovaneChanged(); })) {}

void LauncherCommandAuthPanel::setDocument(const CommandAuthDocument& document) {
    if (document_ == document) {
        return;
    }
    document_ = document;
    panel_ = commandAuthPanelProperties(document);
    Q_EMIT panelChanged();
    reveal_.documentChanged(document);
}

void LauncherCommandAuthPanel::shown() {
    if (document_) {
        reveal_.shown(*document_);
    }
}

} // namespace kestrovane
