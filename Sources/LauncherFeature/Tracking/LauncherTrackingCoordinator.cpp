/*
 * Connects a TrackingSession to the launcher's inline answers. Queries go down to the session,
 * which does the lookups; its events come back through handle to the registered handler, and
 * callers then read fresh commands, which are mapped from the session's current snapshots on each
 * call. Besides the session, the only state kept here is the handler, so commands are not cached.
 * Saved-package reads and changes are passed straight through.
 */
#include "LauncherFeature/Tracking/LauncherTrackingCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "LauncherFeature/Tracking/LauncherTrackingCommandMapper.hpp"

namespace kestrovane {

LauncherTrackingCoordinator::LauncherTrackingCoordinator(std::unique_ptr<TrackingSession> session)
    : session_(std::move(session)) {
    // Done in the body because weakFactory_ is declared after session_ and is not yet constructed
    // while session_ is being initialised. Binding through the factory avoids giving the session a
    // plain pointer to this object.
    session_->setOnEvent(weakFactory_.bind(&LauncherTrackingCoordinator::handle));
}

std::unique_ptr<LauncherTrackingCoordinator>
LauncherTrackingCoordinator::make(TrackingClients clients, std::int64_t cacheLimit, MainExecutor& main,
                                  const Clock& clock, TrackingSession::Seconds refreshInterval) {
    return std::make_unique<LauncherTrackingCoordinator>(
        std::make_unique<TrackingSession>(TrackingSession::Dependencies{.clients = std::move(clients),
                                                                        .cacheLimit = cacheLimit,
                                                                        .refreshInterval = refreshInterval,
                                                                        .main = main,
                                                                        .clock = clock}));
}

std::optional<TrackingQuery> LauncherTrackingCoordinator::request(std::string_view text) const {
    return session_->lookup().request(text);
}

std::optional<TrackingQuery> LauncherTrackingCoordinator::requestForTrackingNumber(std::string_view number) const {
    return session_->lookup().requestForTrackingNumber(number);
}

void LauncherTrackingCoordinator::setActiveQuery(const std::optional<TrackingQuery>& query, bool enabled) {
    session_->setActiveQuery(query, enabled);
}

std::optional<LauncherCommand> LauncherTrackingCoordinator::queryCommand(std::string_view text) const {
    const auto snapshot = session_->querySnapshot(text);
    // No snapshot means no command, which is how text without a tracking answer ends up with no
    // leading entry.
    return snapshot ? std::optional(LauncherTrackingCommandMapper::command(*snapshot)) : std::nullopt;
}

std::optional<LauncherCommand> LauncherTrackingCoordinator::packageCommand(const SavedTrackingPackage& package) const {
    const auto snapshot = session_->packageSnapshot(package);
    return snapshot ? std::optional(LauncherTrackingCommandMapper::command(*snapshot)) : std::nullopt;
}

std::optional<SavedTrackingPackage> LauncherTrackingCoordinator::savedPackageByID(std::string_view id) const {
    return session_->savedPackageByID(id);
}

std::optional<SavedTrackingPackage>
LauncherTrackingCoordinator::packageForTrackingNumber(std::string_view number) const {
    return session_->savedPackageByTrackingNumber(number);
}

std::optional<SavedTrackingChange> LauncherTrackingCoordinator::save(std::string_view trackingNumber,
                                                                     const std::optional<std::string>& name) {
    return session_->save(trackingNumber, name);
}

SavedTrackingChange LauncherTrackingCoordinator::rename(std::string_view id, std::string_view name) {
    return session_->rename(id, name);
}

std::optional<SavedTrackingFailure> LauncherTrackingCoordinator::remove(std::string_view id) {
    return session_->remove(id);
}

void LauncherTrackingCoordinator::setOnCommandsChange(std::function<void(bool)> handler) {
    // Calling an empty std::function throws, so an empty handler is replaced by one that does
    // nothing. This lets handle call it without a check.
    onCommandsChange_ = handler ? std::move(handler) : [](bool) {};
}

void LauncherTrackingCoordinator::setActiveQuery(const std::string& query, bool isRootList) {
    // Saved parcels are refreshed before the typed number becomes active.
    session_->refreshSavedPackages(isRootList);
    // request returns an optional TrackingQuery, so this picks the other overload and does not
    // recurse. The number is parsed even outside the root list; the flag then tells the session
    // whether to use it.
    setActiveQuery(request(query), isRootList);
}

InlineAnswers LauncherTrackingCoordinator::answers(const std::string& query) const {
    // A query without a tracking command still gets answers: the leading part is empty and the
    // saved parcels fill the ranked part regardless of the text.
    auto answers = InlineAnswers::leadingOnly(queryCommand(query));
    answers.ranked = savedCommands();
    return answers;
}

std::vector<LauncherCommand> LauncherTrackingCoordinator::savedCommands() const {
    std::vector<LauncherCommand> commands;
    for (const auto& snapshot : session_->savedSnapshots()) {
        commands.push_back(LauncherTrackingCommandMapper::command(snapshot));
    }
    return commands;
}

void LauncherTrackingCoordinator::handle(TrackingSessionEvent event) const {
    assertMainThread();
    const auto handler = onCommandsChange_; // the handler may replace itself
    // True only for a change of the active lookup; each other event passes false, so the handler
    // is not asked to prefer the first row.
    handler(event == TrackingSessionEvent::activeLookupChanged);
}

} // namespace kestrovane
