#pragma once

#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "Platform/Setup/Settings/PortalFolderChooser.hpp"
#include "Platform/Setup/Settings/SettingsChooserViewModel.hpp"
#include "Platform/Windows/QueuedQuickWindow.hpp"
#include "SettingsFeature/SettingsClients.hpp"

#include <functional>
#include <memory>
#include <string>

class QQuickItem;
class QQuickWindow;
class QWindow;

namespace kestrovane {

class MainExecutor;
class WorkerPool;
struct DesktopApplication;

// The settings' choosers: the desktop's folder chooser through its portal, or
// where there is none a path field over the subfolders it names, and a list of the
// installed applications; modal to the settings window when there is one. One chooser at a
// time, later requests wait their turn; nothing blocks the event loop. A folder
// whose path cannot be stored is refused with a message. Main thread only.
class QtSettingsPicker {
public:
    struct Environment {
        MainExecutor& main;
        // Scans the desktop's application entries off the UI thread.
        WorkerPool& pool;
        // The window the choosers belong to; may be empty or answer null.
        std::function<QWindow*()> parentWindow;
        // Tells the user why a choice was refused.
        std::function<void(const std::string& message)> showRefusal;
        // Where the desktop portal is asked for folders; a bus that is not connected
        // leaves them to the settings' own chooser.
        QDBusConnection portalBus;
    };

    explicit QtSettingsPicker(Environment environment);
    ~QtSettingsPicker();
    QtSettingsPicker(const QtSettingsPicker&) = delete;
    QtSettingsPicker& operator=(const QtSettingsPicker&) = delete;

    // Answers nothing or empty once this picker is gone.
    [[nodiscard]] SettingsPickerClient client();

private:
    using Applications = std::vector<DesktopApplication>;

    void chooseFolder(std::string message, std::string acceptLabel,
                      OnceCallable<void(std::optional<std::string>)> completion);
    void chooseApplications(bool allowsMultiple, std::string title, std::string message,
                            OnceCallable<void(Applications)> completion);
    void ask(SettingsChooserRequest request, SettingsChooserViewModel::Answer answer);
    void askPortal(SettingsChooserRequest request, SettingsChooserViewModel::Answer answer);
    void present(QQuickWindow& window, QQuickItem& view, SettingsChooserRequest request,
                 SettingsChooserViewModel::Answer answer);
    [[nodiscard]] QWindow* parentWindow() const;

    Environment environment_;
    std::unique_ptr<SettingsChooserViewModel> model_;
    PortalFolderChooser portal_;
    QueuedQuickWindow window_;
    WeakReferenceFactory<QtSettingsPicker> weakFactory_{*this};
};

} // namespace kestrovane
