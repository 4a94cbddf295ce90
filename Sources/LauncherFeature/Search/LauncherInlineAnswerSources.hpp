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

// The shape every feature's answers share: follow the query, answer it, cancel, and
// tell of a change.
class LauncherInlineAnswerSource {
public:
    virtual ~LauncherInlineAnswerSource() = default;

    // Called when an answer changed, with whether the first row is to be selected
    // after the refresh it asks for.
    virtual void setOnCommandsChange(std::function<void(bool preferFirst)> handler) = 0;
    // Moves the feature's active lookup to the query; `isRootList` is false inside a scope.
    virtual void setActiveQuery(const std::string& query, bool isRootList) = 0;
    // The answer for the query from the cached state; none when the query asks for
    // none or nothing can be shown yet.
    [[nodiscard]] virtual std::optional<LauncherCommand> command(const std::string& query) const = 0;
    virtual void cancelAll() = 0;
};

// The active translation is the one the query asks for, started unless its state is
// cached; outside the root list, or with no translation asked for, there is none and
// every translation is cancelled. Its answer shows in its loading form while nothing
// is cached. A change of the active translation's state selects the first row.
class LauncherTranslationAnswers : public LauncherInlineAnswerSource {};

// The weather follows the text inside a scope too. The active lookup completing
// selects the first row.
class LauncherWeatherAnswers : public LauncherInlineAnswerSource {};

// The active query is the text's tracking number, none outside the root list. A
// change of the active lookup selects the first row; one of saved parcels' lookups
// leaves the selection.
class LauncherTrackingAnswers : public LauncherInlineAnswerSource {
public:
    // At the root list, looks up every saved parcel whose state is missing or stale.
    virtual void refreshSavedPackages(bool isRootList) = 0;
    // Re-reads the saved parcels, then refreshes them as above; whether they changed.
    virtual bool reloadSavedPackages(bool isRootList) = 0;
    // One command per saved parcel, in the saved order.
    [[nodiscard]] virtual std::vector<LauncherCommand> savedCommands() const = 0;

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
