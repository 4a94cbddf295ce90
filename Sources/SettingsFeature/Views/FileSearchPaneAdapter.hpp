#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/Views/SettingsPaneRows.hpp"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class FileSearchSettingsModel;

// The File Search page's side of its model: the switch, the folders searched, the
// ignore patterns and the two options. Main thread.
class FileSearchPaneAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings view")
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
    Q_PROPERTY(QList<kestrovane::SettingsSearchScopeRow> searchScopes READ searchScopes NOTIFY changed)
    Q_PROPERTY(bool canRemoveScope READ canRemoveScope NOTIFY changed)
    Q_PROPERTY(QStringList ignorePatterns READ ignorePatterns NOTIFY changed)
    Q_PROPERTY(bool includeHiddenFiles READ includeHiddenFiles NOTIFY changed)
    Q_PROPERTY(bool useIgnoreFiles READ useIgnoreFiles NOTIFY changed)

public:
    // `home` is the folder the scopes abbreviate to "~".
    FileSearchPaneAdapter(FileSearchSettingsModel& model, QString home, QObject* parent);

    [[nodiscard]] bool isEnabled() const;
    [[nodiscard]] QList<SettingsSearchScopeRow> searchScopes() const;
    [[nodiscard]] bool canRemoveScope() const;
    [[nodiscard]] QStringList ignorePatterns() const;
    [[nodiscard]] bool includeHiddenFiles() const;
    [[nodiscard]] bool useIgnoreFiles() const;

    Q_INVOKABLE void setEnabled(bool isEnabled);
    Q_INVOKABLE void setIncludeHiddenFiles(bool isEnabled);
    Q_INVOKABLE void setUseIgnoreFiles(bool isEnabled);
    Q_INVOKABLE void addSearchScope();
    // The last scope stays.
    Q_INVOKABLE void removeSearchScope(const QString& path);
    Q_INVOKABLE void resetSearchScopes();
    Q_INVOKABLE static bool canSubmitPattern(const QString& text);
    // Adds the typed pattern when it is new; answers whether the field empties
    // (anything but blank text).
    Q_INVOKABLE bool submitPattern(const QString& text);
    Q_INVOKABLE void removeIgnorePattern(const QString& pattern);
    Q_INVOKABLE void resetIgnorePatterns();

Q_SIGNALS:
    void changed();

private:
    FileSearchSettingsModel& model_;
    std::string home_;
    SignalConnection preferenceChanges_;
};

} // namespace kestrovane
