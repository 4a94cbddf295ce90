#pragma once

namespace kestrovane::test {

// The QObjects alive in the thread that made this counter, threads themselves left
// out, among those made since: it listens through the hooks Qt calls as each QObject
// is made and destroyed (those object inspectors such as GammaRay use), handing each
// on to the hooks that were there before it. Threads a pool starts when it pleases, and
// what lives in them, are not the views' doing, so they are not counted. One counter
// at a time.
class LiveQObjectCount {
public:
    LiveQObjectCount();
    ~LiveQObjectCount();
    LiveQObjectCount(const LiveQObjectCount&) = delete;
    LiveQObjectCount& operator=(const LiveQObjectCount&) = delete;

    [[nodiscard]] int count() const;
};

} // namespace kestrovane::test
