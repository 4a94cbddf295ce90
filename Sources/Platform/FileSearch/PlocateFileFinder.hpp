#pragma once

#include <memory>
#include <string>

namespace kestrovane {

class FileFinder;

// The finder over the system's locate database: names that contain the query in any
// letter case (`plocate -i -b`), kept only when they lie below the scope.
namespace PlocateFileFinder {

inline constexpr const char* defaultDatabase = "/var/lib/plocate/plocate.db";

// Whether plocate is installed and its database has been built.
[[nodiscard]] bool isAvailable(const std::string& database = defaultDatabase);

[[nodiscard]] std::unique_ptr<FileFinder> make(const std::string& database = defaultDatabase);

// The query as plocate's pattern: its glob characters escaped, and then wrapped in
// "*…*" so that the pattern still means "the name contains this text".
[[nodiscard]] std::string pattern(const std::string& query);

} // namespace PlocateFileFinder

} // namespace kestrovane
