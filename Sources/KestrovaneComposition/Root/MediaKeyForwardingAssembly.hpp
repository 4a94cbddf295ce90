#pragma once

#include "KestrovaneComposition/Application/DeferredHeadsUp.hpp"
#include "MediaFeature/MediaKeyForwardingApplication.hpp"
#include "MediaFeature/MediaKeyForwardingClients.hpp"

#include <memory>
#include <vector>

namespace kestrovane {

class MediaKeyForwardingService;
class WorkerPool;
class X11HotKeyGrabber;
struct SharedPlatform;

// Media-key forwarding over the session's key grabs, its bus and the players'
// command runner, with what the settings window will reach it through.
struct MediaKeyForwardingAssembly {
    // `grabber` may be null (no X11 session); `shared` must outlive the assembly.
    MediaKeyForwardingAssembly(SharedPlatform& shared, MediaKeyForwardingPreferencesClient preferences,
                               std::shared_ptr<X11HotKeyGrabber> grabber);
    ~MediaKeyForwardingAssembly();
    MediaKeyForwardingAssembly(const MediaKeyForwardingAssembly&) = delete;
    MediaKeyForwardingAssembly& operator=(const MediaKeyForwardingAssembly&) = delete;

    // What a media key says when it finds no player to take it.
    [[nodiscard]] static KestrovaneHUDPresentation noPlayerHeadsUp(const MediaKeyForwardingApplication& target);

    // Tells that a media key found no player.
    DeferredHeadsUp noPlayerNotice;
    // Player commands and desktop look-ups, one at a time off the UI thread.
    std::shared_ptr<WorkerPool> worker;
    std::unique_ptr<MediaKeyForwardingService> service;
    // What the settings window reaches the forwarding through.
    MediaKeyForwardingRuntimeClient runtime;
    const std::vector<MediaKeyForwardingApplication>& builtInApplications;
    MediaKeyForwardingAccessibilityClient callMuteAccessibility;
};

} // namespace kestrovane
