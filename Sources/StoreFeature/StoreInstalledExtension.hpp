#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/StoreExtensionCommand.hpp"
#include "StoreFeature/StoreExtensionCompatibilityReport.hpp"
#include "StoreFeature/StoreExtensionPreference.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One imported extension as its import folder's "raycast-import.json" holds it;
// the file is this record and nothing else. Identified by `id`, the import
// folder's name.
struct StoreInstalledExtension {
    std::string id{};
    std::string title{};
    std::string packageName{};
    std::optional<std::string> author{};
    std::string description{};
    std::string source{};          // a local folder's path or a GitHub address
    std::string sourceDirectory{}; // the package folder that was imported
    std::optional<std::string> iconPath{};
    std::string importDirectory{};
    WallTime importedAt{};
    std::vector<StoreExtensionCommand> commands{};
    std::vector<StoreExtensionPreference> preferences{};
    std::vector<std::string> dependencies{};
    StoreExtensionCompatibilityReport compatibility{};
    // Why the import folder's record could not be read, as the user reads it. Such an
    // extension is never written: it holds its id (its title: the id and "(damaged)"), its folder and,
    // where it could be found, its source, so it can be reinstalled or removed.
    std::optional<std::string> damage{};

    [[nodiscard]] std::size_t commandCount() const { return commands.size(); }

    bool operator==(const StoreInstalledExtension&) const = default;
};

// A record that cannot be written as it is: a path in it is not valid UTF-8,
// which JSON text cannot carry unchanged.
class StoreRecordEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view storeInstalledExtensionFileName = "raycast-import.json";

// The file's bytes: pretty-printed, keys sorted at every level, "/" unescaped,
// `importedAt` in UTC whole seconds. Throws StoreRecordEncodingError.
[[nodiscard]] std::string encodedStoreInstalledExtension(const StoreInstalledExtension& extension);
[[nodiscard]] nlohmann::json encodedJson(const StoreInstalledExtension& extension);

// Throws JsonDecodingError when the text is not the record, in whole.
[[nodiscard]] StoreInstalledExtension decodedStoreInstalledExtensionFile(std::string_view fileText);
[[nodiscard]] StoreInstalledExtension decodedStoreInstalledExtension(const nlohmann::json& object);

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::StoreInstalledExtension)
