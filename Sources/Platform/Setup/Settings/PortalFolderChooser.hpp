#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <variant>

class QWindow;

namespace kestrovane {

class PortalFolderRequest;

// Asks the desktop's own file chooser for one folder, through the XDG desktop
// portal (org.freedesktop.portal.FileChooser, version 3 or later, which chooses
// folders). Main thread only.
class PortalFolderChooser : public QObject {
    Q_OBJECT

public:
    struct Request {
        // The portal's name for the window the chooser belongs to; may be empty.
        QString parentWindow;
        QString title;
        QString acceptLabel;
    };
    // The chosen folder's path as the file system's bytes; none when the user cancelled.
    struct Answered {
        std::optional<std::string> folder;
        bool operator==(const Answered&) const = default;
    };
    // No portal, one that cannot choose folders, or one that failed: why, for the log.
    struct Unavailable {
        std::string reason;
        bool operator==(const Unavailable&) const = default;
    };
    using Answer = std::variant<Answered, Unavailable>;

    // Bounds the portal's replies to calls, not the user's time with the chooser.
    static constexpr int callTimeoutMilliseconds = 5000;

    explicit PortalFolderChooser(QDBusConnection bus, QObject* parent = nullptr);

    // Answers once, on the main thread; unavailable at once without a bus. Nothing
    // is answered once the chooser is gone.
    void choose(Request request, OnceCallable<void(Answer)> answer);

    // "x11:<window id in hex>" on X11, where the portal places its chooser over the
    // window; empty elsewhere or without a window.
    [[nodiscard]] static QString parentWindowHandle(const QWindow* window);

private:
    void open(const Request& request, PortalFolderRequest& listening);

    QDBusConnection bus_;
    int requests_ = 0;
};

} // namespace kestrovane
