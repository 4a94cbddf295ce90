#pragma once

#include "FileSearchFeature/FileSearchIgnorePolicy.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class CancellationToken;
class FileFinder;
struct FileSearchPreferences;

// From a query to the best paths: the finder once per scope, in scope order, then the
// ignore rules, repeats removed, and the survivors scored by how their name meets the
// query. Blocking; a cancelled search answers nothing.
class FileSearchPipeline {
public:
    FileSearchPipeline(std::shared_ptr<const FileFinder> finder, FileSearchIgnorePolicy ignorePolicy);

    [[nodiscard]] std::vector<std::string> search(std::string_view query, std::size_t limit,
                                                  const FileSearchPreferences& preferences,
                                                  const CancellationToken& token) const;

    // 1000 for a name equal to the query, 850 when it begins with it, 650 when it
    // contains it, else 50 to 300 by path length (shorter first). Both sides lower-cased.
    [[nodiscard]] static int score(std::string_view path, std::string_view query);

    [[nodiscard]] const FileSearchIgnorePolicy& ignorePolicy() const { return ignorePolicy_; }

private:
    // Scopes with "~" resolved against the home folder, in order, only existing ones.
    [[nodiscard]] std::vector<std::string> resolvedScopes(const std::vector<std::string>& scopes) const;

    std::shared_ptr<const FileFinder> finder_;
    FileSearchIgnorePolicy ignorePolicy_;
};

} // namespace kestrovane
