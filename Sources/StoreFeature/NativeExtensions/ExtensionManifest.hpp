#pragma once

#include "KestrovaneShared/Time/Clock.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// What a file looked like when the extensions were scanned; a rebuilt or touched
// file compares unequal.
struct ExtensionExecutableSignature {
    std::string path{}; // absolute, normalised
    std::optional<WallTime> modifiedAt{};
    std::optional<std::int64_t> fileSize{};

    bool operator==(const ExtensionExecutableSignature&) const = default;
};

// A native extension as its "extension.json" describes it, with the folder it
// was found in and the signatures of the files it runs. Two manifests are equal
// only when every field, signatures included, is.
struct ExtensionManifest {
    std::int64_t schemaVersion = 0;
    std::string id{};
    std::string name{};
    std::string version{};
    std::string executable{}; // as written, "~" not expanded
    std::optional<std::vector<std::string>> arguments{};
    std::optional<std::filesystem::path> packageURL{};
    std::optional<ExtensionExecutableSignature> executableSignature{};
    std::vector<ExtensionExecutableSignature> argumentSignatures{};

    bool operator==(const ExtensionManifest&) const = default;
};

// The manifest the bytes of an "extension.json" describe when it is usable:
// JSON holding the six known keys with their types, "schemaVersion" 1 and a
// non-empty id, name and executable. Other keys are ignored. Never throws.
[[nodiscard]] std::optional<ExtensionManifest> decodeExtensionManifest(std::string_view bytes);

} // namespace kestrovane
