/*
 * Feeds the page of the selected extension with values worked out anew on each property read,
 * keeping no copy of model data. Getters about the extension first resolve it through extension(),
 * and those about a sub-page then pass it to routedCommand(); where either step finds nothing, the
 * value is empty or false. The constructor funnels the signals of the model, the navigation and
 * the import model into one changed(), so QML re-reads the properties together. Edits go the other
 * way, to the model or the navigation, and the page learns of the result through those same
 * signals.
 */
#include "SettingsFeature/Views/StoreExtensionPageAdapter.hpp"

#include "SettingsFeature/Controls/StoreExtensionSettingsRules.hpp"
#include "SettingsFeature/Controls/StoreImportSectionContent.hpp"
#include "SettingsFeature/Navigation/SettingsNavigation.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"

#include <algorithm>

namespace kestrovane {

using SettingsQmlValues::text;

namespace {

namespace Rules = StoreExtensionSettingsRules;

// Why the page's "Open Build Folder" opened nothing.
std::optional<std::string> buildFolderFailure(const SettingsModel& model) {
    // The model holds one folder failure for several folders, so one that belongs to another
    // folder is filtered out here; without this test it would raise this page's alert.
    const auto& failure = model.folderFailure();
    if (!failure || failure->folder != SettingsFolderFailure::Folder::importBuild) {
        return std::nullopt;
    }
    return failure->reason;
}

// A preference without options gives an empty list. value_or returns a vector of its own, which
// the loop keeps alive until it ends.
QList<SettingsDropdownOptionRow> dropdownOptions(const StoreExtensionPreference& preference) {
    QList<SettingsDropdownOptionRow> options;
    for (const auto& option : preference.options.value_or(std::vector<StoreExtensionArgumentOption>{})) {
        options.append({.value = text(option.value), .title = text(option.title)});
    }
    return options;
}

// Null when no command has exactly this name; of several with the same name, the first wins. The
// pointer leads into the extension's own command list, so it must not be used after that extension
// is gone.
const StoreExtensionCommand* commandNamed(const StoreInstalledExtension& extension, const QString& name) {
    const auto wanted = name.toStdString();
    const auto found = std::find_if(extension.commands.begin(), extension.commands.end(),
                                    [&wanted](const StoreExtensionCommand& command) { return command.name == wanted; });
    return found != extension.commands.end() ? &*found : nullptr;
}

} // namespace

// The model and the navigation are held by reference and must outlive the adapter. The connections
// are made from model_ and navigation_, so those two have to stay declared before them in the
// class. A getter that starts to read other model state needs that state's signal connected here
// too, or QML keeps showing the old value.
StoreExtensionPageAdapter::StoreExtensionPageAdapter(SettingsModel& model, SettingsNavigation& navigation,
                                                     QObject* parent)
    : QObject(parent), model_(model), navigation_(navigation),
      navigationChanges_(navigation_.changed.connect([this] { Q_EMIT changed(); })),
      snapshotChanges_(model_.snapshotChanged.connect([this] { Q_EMIT changed(); })),
      preferenceChanges_(model_.preferencesByExtensionIDChanged.connect([this] { Q_EMIT changed(); })),
      valueChanges_(model_.preferenceValuesByExtensionIDChanged.connect([this] { Q_EMIT changed(); })),
      commandChanges_(model_.commandEnabledByExtensionIDChanged.connect([this] { Q_EMIT changed(); })),
      commandErrorChanges_(model_.commandEnablementErrorChanged.connect([this] { Q_EMIT changed(); })),
      preferenceErrorChanges_(model_.storePreferenceErrorChanged.connect([this] { Q_EMIT changed(); })),
      folderFailureChanges_(model_.folderFailureChanged.connect([this] { Q_EMIT changed(); })),
      importChanges_(model_.extensionImport().stateChanged.connect([this] { Q_EMIT changed(); })) {}

// Returns an extension the caller owns, or none when the selection leads to other content. Each
// call resolves the selection again, so a method should call it once and work on that one result.
std::optional<StoreInstalledExtension> StoreExtensionPageAdapter::extension() const {
    auto content = settingsDetailContent(navigation_.selection(), model_.snapshot().installedStoreExtensions);
    if (auto* extension = std::get_if<StoreInstalledExtension>(&content)) {
        return std::move(*extension);
    }
    return std::nullopt;
}

// Null when the route leads to no command of this extension. Treat the pointer as living no longer
// than the extension passed in: callers keep that in a local until they are done with the command.
const StoreExtensionCommand* StoreExtensionPageAdapter::routedCommand(const StoreInstalledExtension& extension) const {
    return Rules::routedCommand(navigation_.detailRoute(), extension);
}

QString StoreExtensionPageAdapter::extensionID() const {
    const auto shown = extension();
    return shown ? text(shown->id) : QString();
}

QString StoreExtensionPageAdapter::title() const {
    const auto shown = extension();
    return shown ? text(shown->title) : QString();
}

QString StoreExtensionPageAdapter::description() const {
    const auto shown = extension();
    return shown ? text(shown->description) : QString();
}

QString StoreExtensionPageAdapter::iconPath() const {
    const auto shown = extension();
    return shown ? text(shown->iconPath.value_or("")) : QString();
}

// Empty when no extension is selected and also when the route is on the extension's own page; the
// other command getters take the same two steps.
QString StoreExtensionPageAdapter::commandName() const {
    const auto shown = extension();
    const auto* command = shown ? routedCommand(*shown) : nullptr;
    return command ? text(command->name) : QString();
}

QString StoreExtensionPageAdapter::commandTitle() const {
    const auto shown = extension();
    const auto* command = shown ? routedCommand(*shown) : nullptr;
    return command ? text(command->title) : QString();
}

QString StoreExtensionPageAdapter::commandDescription() const {
    const auto shown = extension();
    const auto* command = shown ? routedCommand(*shown) : nullptr;
    return command ? text(command->description) : QString();
}

QString StoreExtensionPageAdapter::commandIconPath() const {
    const auto shown = extension();
    const auto* command = shown ? routedCommand(*shown) : nullptr;
    return command ? text(Rules::commandIconPath(*command, *shown).value_or("")) : QString();
}

// Serves both pages: with a routed command the rows come from the preferences that command
// declares, otherwise from those the extension declares.
QList<StoreExtensionPreferenceRowValues> StoreExtensionPageAdapter::preferences() const {
    const auto shown = extension();
    if (!shown) {
        return {};
    }
    const auto* command = routedCommand(*shown);
    QList<StoreExtensionPreferenceRowValues> rows;
    for (const auto& preference :
         Rules::declaredAmong(model_.preferences(*shown), command ? command->preferences : shown->preferences)) {
        // This one value, with the fallback for an unset preference already applied, feeds the
        // text, the switch state and the missing-value mark below, so the three cannot disagree
        // within a row.
        const auto value = model_.preferenceValue(preference.name, *shown, Rules::unsetValue(preference));
        rows.append({
            .name = text(preference.name),
            .title = text(preference.displayTitle()),
            .subtitle = text(preference.description.value_or("")),
            .editor = text(Rules::name(Rules::editor(preference))),
            .value = text(value),
            .isOn = Rules::isTruthy(value),
            .placeholder = text(preference.placeholder.value_or("")),
            .options = dropdownOptions(preference),
            .isRequired = preference.required,
            .lacksValue = Rules::lacksRequiredValue(preference, value),
        });
    }
    return rows;
}

// Lists the extension's commands whatever the route is. A command that cannot run keeps its row
// and carries the reason.
QList<StoreExtensionCommandRowValues> StoreExtensionPageAdapter::commands() const {
    const auto shown = extension();
    if (!shown) {
        return {};
    }
    QList<StoreExtensionCommandRowValues> rows;
    for (const auto& command : shown->commands) {
        rows.append({
            .name = text(command.name),
            .title = text(command.title),
            .iconPath = text(Rules::commandIconPath(command, *shown).value_or("")),
            .opensPreferences = !command.preferences.empty(),
            .isEnabled = model_.isCommandEnabled(command, *shown),
            .unavailableReason = text(RaycastCommandBlocks::reason(command).value_or("")),
        });
    }
    return rows;
}

// The alert has three possible causes. This getter, the title and the message must pass the same
// three in the same order, so that all of them judge the same failures.
bool StoreExtensionPageAdapter::isAlertPresented() const {
    return Rules::isAlertPresented(model_.commandEnablementError(), model_.storePreferenceError(),
                                   buildFolderFailure(model_));
}

QString StoreExtensionPageAdapter::alertTitle() const {
    return text(
        Rules::alertTitle(model_.commandEnablementError(), model_.storePreferenceError(), buildFolderFailure(model_)));
}

QString StoreExtensionPageAdapter::alertMessage() const {
    return text(Rules::alertMessage(model_.commandEnablementError(), model_.storePreferenceError(),
                                    buildFolderFailure(model_)));
}

// The model takes the value before the name. Both are strings, so swapping them would still
// compile.
void StoreExtensionPageAdapter::setPreferenceValue(const QString& name, const QString& value) {
    if (const auto shown = extension()) {
        model_.savePreferenceValues(value.toStdString(), name.toStdString(), *shown);
    }
}

// A switch is stored as text like other preferences; preferences() turns that text back into isOn.
void StoreExtensionPageAdapter::setSwitchPreference(const QString& name, bool isOn) {
    setPreferenceValue(name, text(Rules::switchValue(isOn)));
}

// The name is looked up in the extension selected now, so a name it does not have changes nothing.
void StoreExtensionPageAdapter::setCommandEnabled(const QString& commandName, bool isEnabled) {
    const auto shown = extension();
    if (const auto* command = shown ? commandNamed(*shown, commandName) : nullptr) {
        model_.setCommandEnabled(isEnabled, *command, *shown);
    }
}

// Repeats the test behind a row's opensPreferences, so a command without preferences leaves the
// route as it is. The route identifies the command by extension id and name, which routedCommand()
// resolves again on later reads.
void StoreExtensionPageAdapter::openCommandPreferences(const QString& commandName) {
    const auto shown = extension();
    const auto* command = shown ? commandNamed(*shown, commandName) : nullptr;
    if (command != nullptr && !command->preferences.empty()) {
        navigation_.setDetailRoute({SettingsDetailRoute::StoreCommandPreferences{shown->id, command->name}});
    }
}

void StoreExtensionPageAdapter::openBuildFolder() {
    if (const auto shown = extension()) {
        model_.openImportDirectory(*shown);
    }
}

void StoreExtensionPageAdapter::uninstall() {
    if (const auto shown = extension()) {
        navigation_.requestRemoval(*shown);
    }
}

bool StoreExtensionPageAdapter::isDamaged() const {
    const auto shown = extension();
    return shown && shown->damage;
}

// A damaged extension with an empty source gives true for isDamaged() but false here, which leaves
// uninstalling as the way out.
bool StoreExtensionPageAdapter::canReinstall() const {
    const auto shown = extension();
    return shown && shown->damage && !shown->source.empty();
}

// The text comes from the import model that the import section also shows, so it is held back
// unless the selected extension is damaged.
QString StoreExtensionPageAdapter::reinstallStatus() const {
    return isDamaged() ? text(StoreImportSectionContent::make(model_.extensionImport()).statusText) : QString();
}

// Makes the same test as canReinstall(), but on the very extension whose source is then handed
// over, so a call that comes after the selection changed cannot pass an empty source.
void StoreExtensionPageAdapter::reinstall() {
    if (const auto shown = extension(); shown && shown->damage && !shown->source.empty()) {
        model_.extensionImport().reinstall(shown->source);
    }
}

void StoreExtensionPageAdapter::dismissAlert() {
    model_.clearStoreErrors();
}

} // namespace kestrovane
