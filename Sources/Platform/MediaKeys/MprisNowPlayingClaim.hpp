#pragma once

#include "KestrovaneShared/CancellationToken.hpp"
#include "KestrovaneShared/Clock.hpp"
#include "MediaFeature/MediaKeyTap.hpp"

#include <QDBusConnection>

#include <memory>

namespace kestrovane {

class MainExecutor;

// The forwarding's own MPRIS player, "org.mpris.MediaPlayer2.kestrovane": playing
// while claimed, so the desktop's media-key handling sends its commands here.
// PlayPause, Play and Pause give the play-pause key, Next and Previous theirs; it
// cannot seek. Main thread only.
class MprisNowPlayingClaim final : public MediaKeyForwardingNowPlayingClaim {
public:
    static constexpr const char* busName = "org.mpris.MediaPlayer2.kestrovane";
    static constexpr std::chrono::seconds refreshInterval{1};

    // Registers the player on `bus`; `main` and `clock` must outlive the claim.
    MprisNowPlayingClaim(QDBusConnection bus, MainExecutor& main, const Clock& clock,
                         MediaKeyTap::KeyHandler onCommand);
    ~MprisNowPlayingClaim() override;
    MprisNowPlayingClaim(const MprisNowPlayingClaim&) = delete;
    MprisNowPlayingClaim& operator=(const MprisNowPlayingClaim&) = delete;

    // Says "Stopped", then gives up the name.
    void release() override;

private:
    void scheduleRefresh();

    class Player;
    QDBusConnection bus_;
    MainExecutor& main_;
    std::unique_ptr<Player> player_;
    ScopedCancellation refresh_;
};

} // namespace kestrovane
