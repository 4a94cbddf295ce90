#pragma once

#include "LauncherFeature/Search/LauncherInlineAnswerSources.hpp"
#include "TrackingFeature/TrackingSession.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Puts parcel tracking into the launcher: owns the tracking session, turns its
// snapshots into commands, forwards saved-package changes, and asks for a refresh
// when lookups finish (preferring the first row only for the typed number's).
// Main thread only.
class LauncherTrackingCoordinator final : public LauncherTrackingAnswers {
public:
    explicit LauncherTrackingCoordinator(std::unique_ptr<TrackingSession> session);

    [[nodiscard]] static std::unique_ptr<LauncherTrackingCoordinator> make(TrackingClients clients,
                                                                           std::int64_t cacheLimit, MainExecutor& main,
                                                                           const Clock& clock,
                                                                           TrackingSession::Seconds refreshInterval);

    [[nodiscard]] std::optional<TrackingQuery> request(std::string_view text) const;
    void setActiveQuery(const std::optional<TrackingQuery>& query, bool enabled);
    [[nodiscard]] std::optional<LauncherCommand> queryCommand(std::string_view text) const;

    [[nodiscard]] const std::optional<TrackingQuery>& activeRequest() const { return session_->activeRequest(); }
    [[nodiscard]] std::set<std::string> runningRequestIDs() const { return session_->runningRequestIDs(); }

    // The launcher's inline-answer calls.
    void setOnCommandsChange(std::function<void(bool preferFirst)> handler) override;
    void refreshSavedPackages(bool isRootList) override { session_->refreshSavedPackages(isRootList); }
    bool reloadSavedPackages(bool isRootList) override { return session_->reloadSavedPackages(isRootList); }
    void setActiveQuery(const std::string& query, bool isRootList) override {
        setActiveQuery(request(query), isRootList);
    }
    [[nodiscard]] std::optional<LauncherCommand> command(const std::string& query) const override {
        return queryCommand(query);
    }
    [[nodiscard]] std::vector<LauncherCommand> savedCommands() const override;
    void cancelAll() override { session_->cancelAll(); }

    // The flows' calls.
    [[nodiscard]] std::optional<TrackingQuery> requestForTrackingNumber(std::string_view number) const override;
    [[nodiscard]] std::optional<SavedTrackingPackage> savedPackageByID(std::string_view id) const override;
    [[nodiscard]] std::optional<SavedTrackingPackage> packageForTrackingNumber(std::string_view number) const override;
    [[nodiscard]] std::optional<LauncherCommand> packageCommand(const SavedTrackingPackage& package) const override;
    [[nodiscard]] std::optional<SavedTrackingChange> save(std::string_view trackingNumber,
                                                          const std::optional<std::string>& name) override;
    [[nodiscard]] SavedTrackingChange rename(std::string_view id, std::string_view name) override;
    std::optional<SavedTrackingFailure> remove(std::string_view id) override;

private:
    void handle(TrackingSessionEvent event) const;

    std::unique_ptr<TrackingSession> session_;
    std::function<void(bool)> onCommandsChange_ = [](bool) {};
    WeakReferenceFactory<LauncherTrackingCoordinator> weakFactory_{*this};
};

} // namespace kestrovane
