#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "TranslationFeature/TranslationClients.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kestrovane {

// The launcher's side of translation: runs at most one translation per request,
// keeps the last known state of each in a bounded cache, and reports when the
// state of the active request arrives. States and tasks are keyed by the target
// language and the whole text, so texts whose ids agree never share a result.
// Main thread only.
class LauncherTranslationCoordinator {
public:
    using Translate = std::function<void(const TranslationQuery& query, const CancellationToken& token,
                                         TranslationClient::Completion completion)>;

    // `translate` completes on the main thread.
    LauncherTranslationCoordinator(std::size_t cacheLimit, Translate translate);
    ~LauncherTranslationCoordinator();
    LauncherTranslationCoordinator(const LauncherTranslationCoordinator&) = delete;
    LauncherTranslationCoordinator& operator=(const LauncherTranslationCoordinator&) = delete;

    // Makes the request the active one and starts its translation unless its state
    // is cached; a cached failure is asked again when the request was not already
    // active. Disabled or without a request, clears the active request and cancels
    // every translation, keeping the cached states.
    void setActiveRequest(const std::optional<TranslationQuery>& request, bool isEnabled);

    // The cached state of the request; none for no request or nothing cached.
    [[nodiscard]] std::optional<TranslationCommandState> state(const std::optional<TranslationQuery>& request) const;

    // Cancels every running translation; the active request and the states stay.
    void cancelAll();

    [[nodiscard]] const std::optional<TranslationQuery>& activeRequest() const { return activeRequest_; }
    // Keyed by target language and text.
    [[nodiscard]] const std::map<std::string, TranslationCommandState>& states() const { return states_; }

    // Called when the active request's translation has finished.
    void setOnActiveStateChange(std::function<void()> handler);

private:
    // A running translation; `token` tells it apart from earlier ones of its key.
    struct Task {
        std::uint64_t token = 0;
        CancellationToken cancellation;
    };

    void startTask(const std::string& key, const TranslationQuery& request);
    void finishRequest(const std::string& key, std::uint64_t token, const TranslationCommandState& state);
    void trimStates();
    [[nodiscard]] std::optional<std::string> activeKey() const;

    std::size_t cacheLimit_;
    Translate translate_;
    std::map<std::string, Task> tasks_;
    std::optional<TranslationQuery> activeRequest_;
    std::map<std::string, TranslationCommandState> states_;
    std::function<void()> onActiveStateChange_ = [] {};
    std::uint64_t nextTaskToken_ = 0;
    WeakReferenceFactory<LauncherTranslationCoordinator> weakThis_{*this};
};

} // namespace kestrovane
