#pragma once

#include "LauncherFeature/Search/InlineAnswerProvider.hpp"
#include "TrackingFeature/TrackingClients.hpp"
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
// when lookups finish. Its answers are the typed tracking number's, which leads the
// list, and one command per saved parcel, in the saved order, ranked with the
// catalogue. The active query is the text's tracking number, none outside the root
// list. A change of the active lookup selects the first row; one of saved parcels'
// lookups leaves the selection. Main thread only.
class LauncherTrackingCoordinator final : public InlineAnswerProvider {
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

    // The launcher's inline-answer calls. At the root list, a new query looks up
    // every saved parcel whose state is missing or stale first.
    void setOnCommandsChange(std::function<void(bool preferFirst)> handler) override;
    void setActiveQuery(const std::string& query, bool isRootList) override;
    [[nodiscard]] InlineAnswers answers(const std::string& query) const override;
    void cancelAll() override { session_->cancelAll(); }

    // One command per saved parcel, in the saved order.
    [[nodiscard]] std::vector<LauncherCommand> savedCommands() const;
    // Re-reads the saved parcels, then at the root list looks up those whose state is
    // missing or stale; whether they changed.
    bool reloadSavedPackages(bool isRootList) { return session_->reloadSavedPackages(isRootList); }

    // What the save, rename and open-details flows read and change.
    [[nodiscard]] std::optional<TrackingQuery> requestForTrackingNumber(std::string_view number) const;
    [[nodiscard]] std::optional<SavedTrackingPackage> savedPackageByID(std::string_view id) const;
    [[nodiscard]] std::optional<SavedTrackingPackage> packageForTrackingNumber(std::string_view number) const;
    [[nodiscard]] std::optional<LauncherCommand> packageCommand(const SavedTrackingPackage& package) const;
    // None when the number is not valid.
    [[nodiscard]] std::optional<SavedTrackingChange> save(std::string_view trackingNumber,
                                                          const std::optional<std::string>& name);
    [[nodiscard]] SavedTrackingChange rename(std::string_view id, std::string_view name);
    // None when the list was written.
    std::optional<SavedTrackingFailure> remove(std::string_view id);

private:
    void handle(TrackingSessionEvent event) const;

    std::unique_ptr<TrackingSession> session_;
    std::function<void(bool)> onCommandsChange_ = [](bool) {};
    WeakReferenceFactory<LauncherTrackingCoordinator> weakFactory_{*this};
};

} // namespace kestrovane
