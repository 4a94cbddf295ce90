#pragma once

#include "FileSearchFeature/IgnorePatternList.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrovane {

class FileSearchIgnoreFilePatternCache;

// The ignore files (".gitignore", ".ignore", ".rayignore") of the folders between a
// found path and the home folder, applied as git applies its own: the nearest folder
// whose file names the path decides, and nothing below an ignored folder comes back.
class FileSearchIgnorePolicy {
public:
    // The ignore files' rules that meet what lies directly in one folder, nearest folder first.
    struct RuleChain {
        std::shared_ptr<const IgnorePatternList> patterns;
        std::size_t baseDepth; // the components of the folder holding the file
        std::shared_ptr<const RuleChain> outer;
    };
    // What the ignore files say of one folder.
    struct FolderRules {
        bool ignored = false;
        std::shared_ptr<const RuleChain> rules; // for what lies in it; none when it is ignored
    };
    // Folder path to its rules, filled during one search so each folder's files are
    // looked up and each folder judged once per search.
    using Memo = std::unordered_map<std::string, FolderRules>;

    FileSearchIgnorePolicy(std::string homeDirectory, std::shared_ptr<FileSearchIgnoreFilePatternCache> cache);

    [[nodiscard]] const std::string& homeDirectory() const { return homeDirectory_; }

    // Whether the ignore files drop `path`, which lies below the home folder; paths
    // elsewhere are never dropped. A folder's own ignore files meet only what it holds.
    [[nodiscard]] bool isIgnoredByIgnoreFiles(std::string_view path, bool isFolder, Memo& memo) const;

private:
    [[nodiscard]] const FolderRules& folderRules(const std::string& folder, Memo& memo) const;

    std::string homeDirectory_;
    std::shared_ptr<FileSearchIgnoreFilePatternCache> cache_;
};

} // namespace kestrovane
