/*
 * Passes the file search settings between QML and their model, converting strings on the way and
 * keeping only the home folder for itself. Lists are rebuilt from the preferences on each read,
 * and the model's preference signal tells QML when to read again. The pane rules decide whether a
 * folder may go and what a typed pattern leads to; the adapter then carries out that decision on
 * the model.
 */
#include "SettingsFeature/Views/FileSearchPaneAdapter.hpp"

#include "SettingsFeature/Controls/FileSearchPaneRules.hpp"
#include "SettingsFeature/FileSearchSettingsModel.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

namespace kestrovane {

using SettingsQmlValues::text;

FileSearchPaneAdapter::FileSearchPaneAdapter(FileSearchSettingsModel& model, QString home, QObject* parent)
    : QObject(parent), model_(model), home_(home.toStdString()),
      preferenceChanges_(model_.preferencesChanged.connect([this] { Q_EMIT changed(); })) {}

bool FileSearchPaneAdapter::isEnabled() const {
    return model_.preferences().isEnabled;
}

// `path` is the stored scope and the value to give `removeSearchScope`; `displayPath` is for
// showing only. With the home folder "/home/me", "/home/me/Docs" is shown as "~/Docs".
QList<SettingsSearchScopeRow> FileSearchPaneAdapter::searchScopes() const {
    QList<SettingsSearchScopeRow> rows;
    for (const auto& scope : model_.preferences().searchScopes) {
        rows.append({.path = text(scope), .displayPath = text(FileSearchPaneRules::scopeDisplayPath(scope, home_))});
    }
    return rows;
}

bool FileSearchPaneAdapter::canRemoveScope() const {
    return FileSearchPaneRules::canRemoveScope(model_.preferences().searchScopes.size());
}

QStringList FileSearchPaneAdapter::ignorePatterns() const {
    QStringList patterns;
    for (const auto& pattern : model_.preferences().ignorePatterns) {
        patterns.append(text(pattern));
    }
    return patterns;
}

bool FileSearchPaneAdapter::includeHiddenFiles() const {
    return model_.preferences().includeHiddenFiles;
}

bool FileSearchPaneAdapter::useIgnoreFiles() const {
    return model_.preferences().useIgnoreFiles;
}

void FileSearchPaneAdapter::setEnabled(bool isEnabled) {
    model_.setEnabled(isEnabled);
}

void FileSearchPaneAdapter::setIncludeHiddenFiles(bool isEnabled) {
    model_.setIncludeHiddenFiles(isEnabled);
}

void FileSearchPaneAdapter::setUseIgnoreFiles(bool isEnabled) {
    model_.setUseIgnoreFiles(isEnabled);
}

void FileSearchPaneAdapter::addSearchScope() {
    model_.addSearchScope();
}

// The count is checked again here, so a call that comes when only one scope is left changes
// nothing, whatever the page's button allowed.
void FileSearchPaneAdapter::removeSearchScope(const QString& path) {
    if (canRemoveScope()) {
        model_.removeSearchScope(path.toStdString());
    }
}

void FileSearchPaneAdapter::resetSearchScopes() {
    model_.resetSearchScopes();
}

// The parameter hides the `text` helper used elsewhere in this file, so inside this method the
// name means the typed string.
bool FileSearchPaneAdapter::canSubmitPattern(const QString& text) {
    return FileSearchPaneRules::canSubmitPattern(text.toStdString());
}

// Adding and clearing are separate answers: a new pattern is added and the field empties, a
// duplicate adds nothing but still empties it, and blank text does neither. The rules need the
// stored patterns to tell the first two apart.
bool FileSearchPaneAdapter::submitPattern(const QString& text) {
    const auto submission = FileSearchPaneRules::submitPattern(text.toStdString(), model_.preferences().ignorePatterns);
    if (submission.patternToAdd) {
        model_.addIgnorePattern(*submission.patternToAdd);
    }
    return submission.clearsField;
}

void FileSearchPaneAdapter::removeIgnorePattern(const QString& pattern) {
    model_.removeIgnorePattern(pattern.toStdString());
}

void FileSearchPaneAdapter::resetIgnorePatterns() {
    model_.resetIgnorePatterns();
}

} // namespace kestrovane
