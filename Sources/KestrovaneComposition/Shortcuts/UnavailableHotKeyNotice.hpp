#pragma once

#include "KestrovaneComposition/Application/DeferredHeadsUp.hpp"
#include "KestrovaneComposition/Shortcuts/GlobalShortcutClients.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Desktop/HotKeyHolder.hpp"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// Tells the user about a hot key another program holds, since nothing else would:
// the key simply does what the other program wants. Every report is a warning in
// the log naming the key and its holder where known; the user is told once per start
// for each hot key, by a desktop notification, or by the heads-up where no
// notification service answers. A key told of that is taken later after all is told
// too, the same way. Main thread only.
class UnavailableHotKeyNotice {
public:
    struct Environment {
        // Who holds the key, where a configuration tells; may block (files, the display).
        std::function<std::optional<HotKeyHolder>(const UnavailableHotKey&)> holder;
        // Shows a desktop notification; false when no notification service took it. May block.
        std::function<bool(const std::string& summary, const std::string& body)> notify;
        DeferredHeadsUp::Display headsUp;
        // Whether the guided setup is open: it says who holds Ctrl+Space itself, so the
        // launcher's key is not told on top of it (and is told later should it open again).
        std::function<bool()> isSettingUpLauncherKey = [] { return false; };
    };

    // What the user reads: who holds the key, and what to do about it.
    struct Message {
        std::string summary;
        std::string body;
        bool operator==(const Message&) const = default;
    };

    // The blocking lookups run on `pool`; the heads-up waits on `main`.
    UnavailableHotKeyNotice(MainExecutor& main, WorkerPool& pool, Environment environment);

    void report(const UnavailableHotKey& hotKey);
    // The key was taken after all; told only where its loss was.
    void reportTaken(const UnavailableHotKey& hotKey);

    [[nodiscard]] static Message message(const UnavailableHotKey& hotKey, const std::optional<HotKeyHolder>& holder);
    [[nodiscard]] static Message takenMessage(const UnavailableHotKey& hotKey);
    // The heads-up's form of the message, where no notification service answers.
    [[nodiscard]] static KestrovaneHUDPresentation headsUp(const Message& message);
    [[nodiscard]] static KestrovaneHUDPresentation takenHeadsUp(const Message& message);

private:
    void showHeadsUp(UnavailableHotKey::Purpose purpose, const Message& message);
    [[nodiscard]] bool isToldElsewhere(UnavailableHotKey::Purpose purpose) const;

    MainExecutor& main_;
    WorkerPool& pool_;
    Environment environment_;
    DeferredHeadsUp headsUp_;
    std::set<UnavailableHotKey::Purpose> told_;
    WeakReferenceFactory<UnavailableHotKeyNotice> weakFactory_{*this};
};

} // namespace kestrovane
