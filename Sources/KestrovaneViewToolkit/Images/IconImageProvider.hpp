#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneImages/KestrovaneIconClient.hpp"

#include <QQuickAsyncImageProvider>
#include <QUrl>

#include <deque>
#include <map>
#include <mutex>
#include <string>

class QQmlEngine;

namespace kestrovane {

// Gives QML images the icon client's icons. A command's icon is addressed by its load
// key (`commandIconSource`), a remote icon by its address (`remoteIconSource`); an
// image whose source changes or goes away cancels its load. A remote icon already in
// the client's memory answers at once, before any placeholder shows.
class IconImageProvider final : public QQuickAsyncImageProvider {
public:
    // The provider's name in `image://` addresses.
    static constexpr const char* providerId = "kestrovane-icon";

    explicit IconImageProvider(KestrovaneIconClient client);

    // Puts a provider over `client` into `engine`, replacing any earlier one.
    static IconImageProvider& install(QQmlEngine& engine, KestrovaneIconClient client);
    // The provider `engine` has, else one over `client` put into it: the windows of one
    // engine share the icon client the first of them brings, whichever opens first.
    static IconImageProvider& installUnlessPresent(QQmlEngine& engine, KestrovaneIconClient client);
    // The provider `engine` has, if any.
    [[nodiscard]] static IconImageProvider* of(QQmlEngine& engine);

    // The image address of the command's icon, empty for a command that has no image to
    // load; the command is remembered under its load key until many newer commands have
    // been asked for. Main thread.
    [[nodiscard]] QUrl commandIconSource(const LauncherCommand& command);
    [[nodiscard]] static QUrl remoteIconSource(const std::string& url);
    // The image address of a local image file, loaded through the icon client.
    [[nodiscard]] static QUrl localAssetSource(const std::string& path);
    // The image address of the icon the desktop shows for a file or an application entry,
    // drawn at `size` points, with its transparent margin trimmed when asked.
    [[nodiscard]] static QUrl workspaceIconSource(const std::string& path, QSize size, bool trimmed);
    // The image address of the launcher's brand mark filled with `colour`; it fails to
    // load when the mark's resource cannot be read, so a view shows its fallback.
    [[nodiscard]] static QUrl brandMarkSource(QRgb colour);
    // Whether the client holds the remote icon in memory, so that a view can draw it on
    // its first frame instead of a dimmed placeholder. Main thread.
    [[nodiscard]] bool hasCachedRemoteIcon(const std::string& url) const;
    // The client the images come from, for views that draw icons themselves.
    [[nodiscard]] const KestrovaneIconClient& iconClient() const { return client_; }

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    [[nodiscard]] std::optional<LauncherCommand> command(const std::string& loadKey) const;

    KestrovaneIconClient client_;
    // Requests arrive on Qt's image loading thread; the commands are written on the main one.
    mutable std::mutex mutex_;
    std::map<std::string, LauncherCommand> commands_;
    std::deque<std::string> commandOrder_;
};

} // namespace kestrovane
