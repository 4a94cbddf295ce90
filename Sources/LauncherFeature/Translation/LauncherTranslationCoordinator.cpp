#include "LauncherFeature/Translation/LauncherTranslationCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <utility>

namespace kestrovane {
namespace {

// Identifiers hold no ":", so target and text stay apart.
std::string stateKey(const TranslationQuery& request) {
    return request.targetLanguageIdentifier + ":" + request.sourceText;
}

} // namespace

LauncherTranslationCoordinator::LauncherTranslationCoordinator(std::size_t cacheLimit, Translate translate)
    : cacheLimit_(cacheLimit), translate_(std::move(translate)) {}

LauncherTranslationCoordinator::~LauncherTranslationCoordinator() {
    cancelAll();
}

void LauncherTranslationCoordinator::setActiveRequest(const std::optional<TranslationQuery>& request, bool isEnabled) {
    assertMainThread();
    if (!isEnabled || !request) {
        activeRequest_.reset();
        cancelAll();
        return;
    }
    const auto key = stateKey(*request);
    const auto previousKey = activeKey();
    if (previousKey && *previousKey != key) {
        if (const auto replaced = tasks_.find(*previousKey); replaced != tasks_.end()) {
            const auto cancellation = replaced->second.cancellation;
            tasks_.erase(replaced);
            cancellation.cancel();
        }
    }
    activeRequest_ = request;
    auto& state =
        states_.try_emplace(key, TranslationCommandState{TranslationCommandState::Translating{}}).first->second;
    // Coming back to a failed request asks again; the refresh that shows the
    // failure sets the same request and keeps it, so nothing loops.
    if (state.is<TranslationCommandState::Failed>() && previousKey != key) {
        state = {TranslationCommandState::Translating{}};
    }
    if (state.is<TranslationCommandState::Translating>() && !tasks_.contains(key)) {
        startTask(key, *request);
    }
}

std::optional<TranslationCommandState>
LauncherTranslationCoordinator::state(const std::optional<TranslationQuery>& request) const {
    if (!request) {
        return std::nullopt;
    }
    const auto entry = states_.find(stateKey(*request));
    return entry == states_.end() ? std::nullopt : std::optional(entry->second);
}

void LauncherTranslationCoordinator::cancelAll() {
    // Taken out first, so nothing a cancellation triggers sees a task still listed.
    const auto cancelled = std::exchange(tasks_, {});
    for (const auto& [key, task] : cancelled) {
        task.cancellation.cancel();
    }
}

void LauncherTranslationCoordinator::setOnActiveStateChange(std::function<void()> handler) {
    assertMainThread();
    onActiveStateChange_ = handler ? std::move(handler) : [] {};
}

void LauncherTranslationCoordinator::startTask(const std::string& key, const TranslationQuery& request) {
    const auto token = nextTaskToken_++;
    const CancellationToken cancellation;
    // Listed before it starts, so a translation that answers at once is recognised.
    tasks_.insert_or_assign(key, Task{token, cancellation});
    translate_(request, cancellation, weakThis_.bind(&LauncherTranslationCoordinator::finishRequest, key, token));
}

void LauncherTranslationCoordinator::finishRequest(const std::string& key, std::uint64_t token,
                                                   const TranslationCommandState& state) {
    assertMainThread();
    // Only the task listed for its key counts: one that was replaced or cancelled,
    // maybe by a later task of the same key, changes nothing.
    const auto task = tasks_.find(key);
    if (task == tasks_.end() || task->second.token != token) {
        return;
    }
    tasks_.erase(task);
    const bool isActive = activeKey() == key;
    if (isActive) {
        states_.insert_or_assign(key, state);
    }
    trimStates();
    if (isActive) {
        const auto handler = onActiveStateChange_; // the handler may replace itself
        handler();
    }
}

void LauncherTranslationCoordinator::trimStates() {
    if (states_.size() <= cacheLimit_) {
        return;
    }
    auto surplus = states_.size() - cacheLimit_;
    const auto active = activeKey();
    for (auto entry = states_.begin(); entry != states_.end() && surplus > 0;) {
        if (tasks_.contains(entry->first) || entry->first == active) {
            ++entry;
            continue;
        }
        entry = states_.erase(entry);
        --surplus;
    }
}

std::optional<std::string> LauncherTranslationCoordinator::activeKey() const {
    return activeRequest_ ? std::optional(stateKey(*activeRequest_)) : std::nullopt;
}

} // namespace kestrovane
