#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/Navigation/SettingsNavigation.hpp"
#include "SettingsFeature/Views/SettingsShortcutAdapter.hpp"
#include "SettingsFeature/Views/SettingsSidebarRows.hpp"
#include "SettingsFeature/Views/StoreExtensionPageAdapter.hpp"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace kestrovane {

class AudioPaneAdapter;
class CalculatorPaneAdapter;
class CalendarPaneAdapter;
class ClipboardPaneAdapter;
class FileSearchPaneAdapter;
class GeneralPaneAdapter;
class HotCornersPaneAdapter;
class SettingsModel;

// What the settings view is made from: the one settings model and how the window
// beeps at a key it cannot use.
struct SettingsViewInputs {
    SettingsModel& model;
    std::function<void()> beep;
};

// The settings window's side of the settings model: the installed extensions as the
// search filters them (the panes need no model: SettingsControlValues), where the user is, the uninstall confirmation,
// and the adapters of the built-in pages. Main thread.
class SettingsViewAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(QList<kestrovane::SettingsSidebarExtensionRow> visibleExtensions READ visibleExtensions NOTIFY changed)
    Q_PROPERTY(QString selectionID READ selectionID NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(bool isBackEnabled READ isBackEnabled NOTIFY changed)
    // The built-in pane the detail column shows ("general", "calculator", …), or
    // "storeExtension" for an installed extension's page.
    Q_PROPERTY(QString detailPane READ detailPane NOTIFY changed)
    Q_PROPERTY(bool isConfirmingRemoval READ isConfirmingRemoval NOTIFY changed)
    Q_PROPERTY(QString removalTitle READ removalTitle NOTIFY changed)
    Q_PROPERTY(kestrovane::GeneralPaneAdapter* general READ general CONSTANT)
    Q_PROPERTY(kestrovane::CalculatorPaneAdapter* calculator READ calculator CONSTANT)
    // The Confetti page edits only its hot key.
    Q_PROPERTY(kestrovane::SettingsShortcutAdapter* confetti READ confetti CONSTANT)
    // The feature panes.
    Q_PROPERTY(kestrovane::CalendarPaneAdapter* calendar READ calendar CONSTANT)
    Q_PROPERTY(kestrovane::ClipboardPaneAdapter* clipboard READ clipboard CONSTANT)
    Q_PROPERTY(kestrovane::HotCornersPaneAdapter* hotCorners READ hotCorners CONSTANT)
    Q_PROPERTY(kestrovane::AudioPaneAdapter* audio READ audio CONSTANT)
    Q_PROPERTY(kestrovane::FileSearchPaneAdapter* fileSearch READ fileSearch CONSTANT)

    // The selected extension's id, empty while a built-in pane shows: its page is
    // built afresh for every id.
    Q_PROPERTY(QString detailExtensionID READ detailExtensionID NOTIFY changed)
    Q_PROPERTY(kestrovane::StoreExtensionPageAdapter* extensionPage READ extensionPage CONSTANT)

public:
    explicit SettingsViewAdapter(SettingsViewInputs inputs, QObject* parent = nullptr);
    ~SettingsViewAdapter() override;

    [[nodiscard]] QList<SettingsSidebarExtensionRow> visibleExtensions() const;
    [[nodiscard]] QString selectionID() const;
    [[nodiscard]] QString searchText() const;
    [[nodiscard]] bool isBackEnabled() const { return navigation_.isBackEnabled(); }
    [[nodiscard]] QString detailPane() const;
    [[nodiscard]] bool isConfirmingRemoval() const { return navigation_.removalCandidate().has_value(); }
    [[nodiscard]] QString removalTitle() const;
    [[nodiscard]] GeneralPaneAdapter* general() const { return general_; }
    [[nodiscard]] CalculatorPaneAdapter* calculator() const { return calculator_; }
    [[nodiscard]] SettingsShortcutAdapter* confetti() const { return confetti_; }
    [[nodiscard]] CalendarPaneAdapter* calendar() const { return calendar_; }
    [[nodiscard]] ClipboardPaneAdapter* clipboard() const { return clipboard_; }
    [[nodiscard]] HotCornersPaneAdapter* hotCorners() const { return hotCorners_; }
    [[nodiscard]] AudioPaneAdapter* audio() const { return audio_; }
    [[nodiscard]] FileSearchPaneAdapter* fileSearch() const { return fileSearch_; }
    [[nodiscard]] const SettingsNavigation& navigation() const { return navigation_; }
    [[nodiscard]] QString detailExtensionID() const;
    [[nodiscard]] StoreExtensionPageAdapter* extensionPage() const { return extensionPage_; }

    // Chooses the sidebar row of a selection id ("pane:general"); unknown ids do nothing.
    Q_INVOKABLE void select(const QString& selectionID);
    Q_INVOKABLE void back();
    Q_INVOKABLE void setSearchText(const QString& text);
    // An extension page asks to uninstall its extension: the confirmation shows.
    Q_INVOKABLE void requestRemoval(const QString& extensionID);
    Q_INVOKABLE void confirmRemoval();
    Q_INVOKABLE void cancelRemoval();

Q_SIGNALS:
    void changed();

private:
    SettingsModel& model_;
    SettingsNavigation navigation_;
    GeneralPaneAdapter* general_;
    CalculatorPaneAdapter* calculator_;
    SettingsShortcutAdapter* confetti_;
    CalendarPaneAdapter* calendar_;
    ClipboardPaneAdapter* clipboard_;
    HotCornersPaneAdapter* hotCorners_;
    AudioPaneAdapter* audio_;
    FileSearchPaneAdapter* fileSearch_;
    StoreExtensionPageAdapter* extensionPage_;
    // Shows the page the model was asked for, if any.
    void showRequestedPage();

    SignalConnection navigationChanges_;
    SignalConnection snapshotChanges_;
    SignalConnection pageRequests_;
};

} // namespace kestrovane
