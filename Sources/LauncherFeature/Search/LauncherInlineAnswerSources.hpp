#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "TrackingFeature/TrackingClients.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the inline answers need of the translation, weather and parcel-tracking
// features: each recognises its kind of query, runs the lookups and makes the
// answer command from whatever state a lookup has reached. The features' own
// coordinators stand behind these; all run on the main thread and get the query
// exactly as typed.
namespace kestrovane {

class LauncherTranslationAnswers {
public:
    virtual ~LauncherTranslationAnswers() = default;

    // Called whenever the active translation's state changes.
    virtual void setOnActiveStateChange(std::function<void()> handler) = 0;
    // Makes the translation the query asks for the active one and starts it unless
    // its state is cached; outside the root list, or with no translation asked
    // for, clears the active one and cancels every translation.
    virtual void setActiveQuery(const std::string& query, bool isRootList) = 0;
    // The answer for the query from its cached state, in its loading form while
    // nothing is cached; none when the query asks for no translation.
    [[nodiscard]] virtual std::optional<LauncherCommand> command(const std::string& query) const = 0;
    virtual void cancelAll() = 0;
};

class LauncherWeatherAnswers {
public:
    virtual ~LauncherWeatherAnswers() = default;

    // Called with true when the active weather lookup completes.
    virtual void setOnCommandsChange(std::function<void(bool preferFirst)> handler) = 0;
    // Makes the weather query of the text (or none) the active one.
    virtual void setActiveQuery(const std::string& query) = 0;
    // The weather answer from the cached state; none when the text asks for no
    // weather or nothing can be shown yet.
    [[nodiscard]] virtual std::optional<LauncherCommand> command(const std::string& query) const = 0;
    virtual void cancelAll() = 0;
};

class LauncherTrackingAnswers {
public:
    virtual ~LauncherTrackingAnswers() = default;

    // Called with true when the active lookup changed, false when lookups of
    // saved parcels did.
    virtual void setOnCommandsChange(std::function<void(bool preferFirst)> handler) = 0;
    // At the root list, looks up every saved parcel whose state is missing or stale.
    virtual void refreshSavedPackages(bool isRootList) = 0;
    // Re-reads the saved parcels, then refreshes them as above; whether they changed.
    virtual bool reloadSavedPackages(bool isRootList) = 0;
    // Makes the tracking number of the text (or none) the active query; outside the
    // root list clears it.
    virtual void setActiveQuery(const std::string& query, bool isRootList) = 0;
    // The tracking answer for the text's tracking number; none when it names none.
    [[nodiscard]] virtual std::optional<LauncherCommand> command(const std::string& query) const = 0;
    // One command per saved parcel, in the saved order.
    [[nodiscard]] virtual std::vector<LauncherCommand> savedCommands() const = 0;
    virtual void cancelAll() = 0;

    // What the save, rename and open-details flows read and change.
    [[nodiscard]] virtual std::optional<TrackingQuery> requestForTrackingNumber(std::string_view number) const = 0;
    [[nodiscard]] virtual std::optional<SavedTrackingPackage> savedPackageByID(std::string_view id) const = 0;
    [[nodiscard]] virtual std::optional<SavedTrackingPackage>
    packageForTrackingNumber(std::string_view number) const = 0;
    [[nodiscard]] virtual std::optional<LauncherCommand> packageCommand(const SavedTrackingPackage& package) const = 0;
    // None when the number is not valid.
    [[nodiscard]] virtual std::optional<SavedTrackingChange> save(std::string_view number,
                                                                  const std::optional<std::string>& name) = 0;
    [[nodiscard]] virtual SavedTrackingChange rename(std::string_view id, std::string_view name) = 0;
    // None when the list was written.
    virtual std::optional<SavedTrackingFailure> remove(std::string_view id) = 0;
};

} // namespace kestrovane
