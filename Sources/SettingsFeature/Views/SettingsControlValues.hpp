#pragma once

#include "SettingsFeature/Views/SettingsOptionRows.hpp"
#include "SettingsFeature/Views/SettingsSidebarRows.hpp"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// What the shared settings controls compute, for QML: the panes, icon addresses and sizes,
// dropdown and application-picker labels, page widths and recorder texts.
class SettingsControlValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The built-in panes the sidebar lists for a search text.
    Q_INVOKABLE static QList<kestrovane::SettingsSidebarPaneRow> visiblePanes(const QString& searchText);
    // A pane's title, symbol and colours by its name ("general"); empty for another name.
    Q_INVOKABLE static kestrovane::SettingsSidebarPaneRow pane(const QString& name);

    // The desktop's icon for an application entry or file, drawn at `size` points; none
    // for a path where nothing is (an ignored application that is not installed), so
    // the placeholder shows without a failed load.
    Q_INVOKABLE static QUrl applicationIconSource(const QString& path, int size);
    // An image file of an imported extension.
    Q_INVOKABLE static QUrl imageFileSource(const QString& path);
    Q_INVOKABLE static double placeholderSymbolSize(double iconSize);
    // The tile an extension or command icon shows until its image is in.
    Q_INVOKABLE static double extensionIconCornerRadius(double iconSize);
    Q_INVOKABLE static double extensionIconSymbolSize(double iconSize);
    Q_INVOKABLE static double pageContentWidth(double availableWidth, double maxWidth);

    Q_INVOKABLE static QString dropdownTitle(const QList<kestrovane::SettingsDropdownOptionRow>& options,
                                             const QString& selection);
    // The entry a dropdown's menu starts on: the first holding `selection`, else -1.
    Q_INVOKABLE static int dropdownIndex(const QList<kestrovane::SettingsDropdownOptionRow>& options,
                                         const QString& selection);

    Q_INVOKABLE static kestrovane::SettingsApplicationOptionRow
    selectedApplication(const QList<kestrovane::SettingsApplicationOptionRow>& options, const QString& selection);
    // The entry the application picker's menu starts on, else -1.
    Q_INVOKABLE static int applicationIndex(const QList<kestrovane::SettingsApplicationOptionRow>& options,
                                            const QString& selection);
    // The icon the picker shows for an option: none unless it is an application.
    Q_INVOKABLE static QString applicationIconPath(const kestrovane::SettingsApplicationOptionRow& option);

    Q_INVOKABLE static QString recorderButtonTitle(bool isRecording, const QString& shortcutText);

    // Where a page scrolls so the control the keyboard reached shows whole.
    Q_INVOKABLE static double revealedContentY(double contentY, double viewportHeight, double contentHeight,
                                               double itemTop, double itemHeight);
    // The left edge of a slider stop's label, centred under the stop.
    Q_INVOKABLE static double sliderStopLabelX(int count, double sliderWidth, double handleWidth, int index,
                                               double labelWidth);
    // The sidebar entry an arrow press reaches; empty when none is visible.
    Q_INVOKABLE static QString sidebarNeighbour(const QStringList& visibleIDs, const QString& current, int step);
    // The sidebar entry the keyboard stands on as it reaches the list; empty when none is
    // listed. From the search field, a typed search (not blank) leads to its first match.
    Q_INVOKABLE static QString sidebarEntryReached(const QStringList& visibleIDs, const QString& current,
                                                   const QString& searchText, bool fromSearchField);
};

} // namespace kestrovane
