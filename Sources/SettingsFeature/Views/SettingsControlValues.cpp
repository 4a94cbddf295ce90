/*
 * Answers QML's questions about the shared settings controls by converting Qt values to standard
 * ones, calling the plain C++ rules and converting the result back. The helpers at the top do the
 * converting and the public functions are mostly thin calls over them. Nothing is stored between
 * calls, so each answer depends on the arguments and on what the rules, pane styles and file
 * system report. Absence is spelled the way QML can take it: an empty string, an empty URL, a
 * default row or -1.
 */
#include "SettingsFeature/Views/SettingsControlValues.hpp"

#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/Controls/StoreExtensionSettingsRules.hpp"
#include "SettingsFeature/Navigation/SettingsSidebarSearch.hpp"
#include "SettingsFeature/Navigation/SettingsSidebarSelection.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

#include <QFileInfo>

namespace kestrovane {

using SettingsQmlValues::text;

namespace {

// The components are fractions from 0 to 1, not 0 to 255. No alpha is passed, so the colour is
// opaque.
QColor qColor(const SettingsPaneColor& color) {
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue));
}

// Builds the row both for the sidebar list and for a single pane looked up by name, so the two
// cannot disagree. The style needs at least three gradient colours, ordered light, middle, dark.
SettingsSidebarPaneRow paneRow(SettingsPane pane) {
    const auto& paneStyle = style(pane);
    return {
        .selectionID = QString::fromStdString(SettingsSidebarSelection::pane(pane).id()),
        .name = text(name(pane)),
        .title = text(paneStyle.title),
        .systemImage = text(paneStyle.systemImage),
        .accentColor = qColor(paneStyle.accentColor),
        .gradientLight = qColor(paneStyle.tileGradientColors[0]),
        .gradientMiddle = qColor(paneStyle.tileGradientColors[1]),
        .gradientDark = qColor(paneStyle.tileGradientColors[2]),
    };
}

std::vector<std::string> standardStrings(const QStringList& texts) {
    std::vector<std::string> strings;
    strings.reserve(static_cast<std::size_t>(texts.size()));
    for (const auto& each : texts) {
        strings.push_back(each.toStdString());
    }
    return strings;
}

// Undoes the flattening done for QML, where a missing value is written as an empty string. A null
// QString counts as empty too.
std::optional<std::string> unlessEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
}

// Only the desktop's default has no desktop-file id.
InstalledApplicationOption applicationOption(const SettingsApplicationOptionRow& row) {
    return {
        .id = row.id.toStdString(),
        .title = row.title.toStdString(),
        .bundleIdentifier = unlessEmpty(row.bundleIdentifier),
        .iconPath = unlessEmpty(row.iconPath),
    };
}

std::vector<SettingsControlRules::DropdownOption> dropdownOptions(const QList<SettingsDropdownOptionRow>& options) {
    std::vector<SettingsControlRules::DropdownOption> entries;
    entries.reserve(static_cast<std::size_t>(options.size()));
    for (const auto& option : options) {
        // Filled by position: the value comes first and the title second. Swapping them would
        // still compile, as both are strings.
        entries.push_back({option.value.toStdString(), option.title.toStdString()});
    }
    return entries;
}

// Keeps the order and length of the list, so an index found in the result is valid for the QML
// list too.
std::vector<InstalledApplicationOption> applicationOptions(const QList<SettingsApplicationOptionRow>& options) {
    std::vector<InstalledApplicationOption> entries;
    entries.reserve(static_cast<std::size_t>(options.size()));
    for (const auto& option : options) {
        entries.push_back(applicationOption(option));
    }
    return entries;
}

// QML has no optional, so a missing index becomes -1 while a found one, 0 included, passes
// unchanged.
int indexOrNone(std::optional<std::size_t> index) {
    return index ? static_cast<int>(*index) : -1;
}

// The space a page keeps between a control the keyboard reached and the page's edge:
// enough to show what belongs under it (a slider's names).
constexpr double revealMargin = 40;

} // namespace

QList<SettingsSidebarPaneRow> SettingsControlValues::visiblePanes(const QString& searchText) {
    QList<SettingsSidebarPaneRow> rows;
    // The rules decide which panes match and in what order; the rows keep that order.
    for (const auto pane : SettingsSidebarSearch::visiblePanes(searchText.toStdString())) {
        rows.append(paneRow(pane));
    }
    return rows;
}

SettingsSidebarPaneRow SettingsControlValues::pane(const QString& name) {
    const auto pane = settingsPane(name.toStdString());
    // An unknown name gives a row of empty strings and invalid colours rather than an error.
    return pane ? paneRow(*pane) : SettingsSidebarPaneRow{};
}

QUrl SettingsControlValues::applicationIconSource(const QString& path, int size) {
    // The empty check comes first and saves a file system lookup. `exists` follows symbolic links,
    // so a link whose target is gone also gives no address.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return {};
    }
    return IconImageProvider::workspaceIconSource(path.toStdString(), QSize(size, size), false);
}

QUrl SettingsControlValues::imageFileSource(const QString& path) {
    // Only an empty path is turned away here. Unlike the application icon, the file is not checked
    // for existence, so a missing one still gets an address.
    if (path.isEmpty()) {
        return {};
    }
    return IconImageProvider::localAssetSource(path.toStdString());
}

double SettingsControlValues::placeholderSymbolSize(double iconSize) {
    return SettingsControlRules::iconPlaceholderSymbolSize(iconSize);
}

// Radius and symbol size are taken from the same placeholder rule, so asking for both with one
// `iconSize` gives a matching pair.
double SettingsControlValues::extensionIconCornerRadius(double iconSize) {
    return StoreExtensionSettingsRules::iconPlaceholder(iconSize).cornerRadius;
}

double SettingsControlValues::extensionIconSymbolSize(double iconSize) {
    return StoreExtensionSettingsRules::iconPlaceholder(iconSize).symbolSize;
}

double SettingsControlValues::pageContentWidth(double availableWidth, double maxWidth) {
    return SettingsControlRules::pageContentWidth(availableWidth, maxWidth);
}

QString SettingsControlValues::dropdownTitle(const QList<SettingsDropdownOptionRow>& options,
                                             const QString& selection) {
    return QString::fromStdString(
        SettingsControlRules::dropdownTitle(dropdownOptions(options), selection.toStdString()));
}

int SettingsControlValues::dropdownIndex(const QList<SettingsDropdownOptionRow>& options, const QString& selection) {
    // The whole list is converted at each call, so the cost grows with the number of options.
    return indexOrNone(SettingsControlRules::dropdownIndex(dropdownOptions(options), selection.toStdString()));
}

// The row goes to the standard form and back. An empty identifier or icon path becomes nullopt for
// the rules and returns as an empty string, so nothing is lost on the way.
SettingsApplicationOptionRow
SettingsControlValues::selectedApplication(const QList<SettingsApplicationOptionRow>& options,
                                           const QString& selection) {
    return SettingsQmlValues::applicationOption(
        SettingsControlRules::selectedApplication(applicationOptions(options), selection.toStdString()));
}

int SettingsControlValues::applicationIndex(const QList<SettingsApplicationOptionRow>& options,
                                            const QString& selection) {
    // Uses the same converted options as `selectedApplication`, but reports a position, or -1 when
    // the rules find none.
    return indexOrNone(
        SettingsControlRules::selectedApplicationIndex(applicationOptions(options), selection.toStdString()));
}

QString SettingsControlValues::applicationIconPath(const SettingsApplicationOptionRow& option) {
    // The rule may answer with no path, which QML receives as an empty string;
    // `applicationIconSource` turns that into an empty URL.
    return QString::fromStdString(SettingsControlRules::applicationIconPath(applicationOption(option)).value_or(""));
}

QString SettingsControlValues::recorderButtonTitle(bool isRecording, const QString& shortcutText) {
    return QString::fromStdString(SettingsControlRules::recorderButtonTitle(isRecording, shortcutText.toStdString()));
}

double SettingsControlValues::revealedContentY(double contentY, double viewportHeight, double contentHeight,
                                               double itemTop, double itemHeight) {
    // All lengths and positions must share one unit and origin, that of the scrolled content. The
    // margin is fixed here, so QML cannot vary it per page.
    return SettingsControlRules::revealedContentY(
        {.contentY = contentY, .viewportHeight = viewportHeight, .contentHeight = contentHeight}, itemTop, itemHeight,
        revealMargin);
}

// `count` and the two widths describe the slider as a whole; `index` and `labelWidth` describe the
// one label being placed.
double SettingsControlValues::sliderStopLabelX(int count, double sliderWidth, double handleWidth, int index,
                                               double labelWidth) {
    return SettingsControlRules::sliderStopLabelX(
        {.count = count, .sliderWidth = sliderWidth, .handleWidth = handleWidth}, index, labelWidth);
}

QString SettingsControlValues::sidebarNeighbour(const QStringList& visibleIDs, const QString& current, int step) {
    // An empty string means there is no entry to go to, so callers should test for it before
    // selecting the result.
    return QString::fromStdString(
        SettingsControlRules::sidebarNeighbour(standardStrings(visibleIDs), current.toStdString(), step).value_or(""));
}

QString SettingsControlValues::sidebarEntryReached(const QStringList& visibleIDs, const QString& current,
                                                   const QString& searchText, bool fromSearchField) {
    using Arrival = SettingsControlRules::SidebarArrival;
    // The flag only picks the kind of arrival. The search text is handed over in both cases, and
    // the rule decides whether it counts.
    return QString::fromStdString(SettingsControlRules::sidebarEntryReached(
                                      standardStrings(visibleIDs), current.toStdString(), searchText.toStdString(),
                                      fromSearchField ? Arrival::fromSearchField : Arrival::otherwise)
                                      .value_or(""));
}

} // namespace kestrovane
