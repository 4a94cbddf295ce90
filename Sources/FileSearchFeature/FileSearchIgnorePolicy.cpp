/*
 * Judges a path by the ignore files between it and the home folder. folderRules climbs from the
 * path's folder to the nearest one in the caller's memo, then works back down, taking each
 * folder's patterns from the cache and linking them to the chain above. ignoredBy walks that chain
 * outwards. The memo carries the verdicts from call to call, so later paths in the same folders
 * skip the climb.
 */
#include "FileSearchFeature/FileSearchIgnorePolicy.hpp"

#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchPaths.hpp"

#include <vector>

namespace kestrovane {

namespace paths = file_search_paths;

namespace {

using FoldedText = IgnorePatternList::FoldedText;

// The nearest folder whose files name the item decides; an item no file names stays.
bool ignoredBy(const FileSearchIgnorePolicy::RuleChain* chain, const std::vector<FoldedText>& components,
               bool isFolder) {
    for (; chain != nullptr; chain = chain->outer.get()) {
        // This tests whether there is a verdict, not its value: a false one keeps the item and
        // still ends the walk before the outer folders are asked.
        if (const auto verdict = chain->patterns->verdict(components, chain->baseDepth, isFolder)) {
            return *verdict;
        }
    }
    return false;
}

} // namespace

FileSearchIgnorePolicy::FileSearchIgnorePolicy(std::string homeDirectory,
                                               std::shared_ptr<FileSearchIgnoreFilePatternCache> cache)
    : homeDirectory_(paths::standardized(homeDirectory)), cache_(std::move(cache)) {}

bool FileSearchIgnorePolicy::isIgnoredByIgnoreFiles(std::string_view path, bool isFolder, Memo& memo) const {
    const auto candidate = paths::standardized(path);
    // This also keeps folderRules inside the home folder; elsewhere the climb would miss its end
    // and stay at "/", whose parent is "/" again.
    if (candidate == homeDirectory_ || !paths::isWithin(candidate, homeDirectory_)) {
        return false;
    }
    if (isFolder) {
        return folderRules(candidate, memo).ignored;
    }
    const auto& around = folderRules(paths::parent(candidate), memo);
    return around.ignored || ignoredBy(around.rules.get(), IgnorePatternList::components(candidate), false);
}

const FileSearchIgnorePolicy::FolderRules& FileSearchIgnorePolicy::folderRules(const std::string& folder,
                                                                               Memo& memo) const {
    // Up to the nearest folder already judged (or the home folder), then down again,
    // judging each folder by the rules of those above it.
    const auto unjudged =
        paths::foldersUpTo(folder, homeDirectory_, [&memo](const std::string& above) { return memo.contains(above); });
    // An empty list means the folder is in the memo or is the home folder; else the climb stopped
    // at the parent of the last entry. A miss can therefore only be the home folder, which no
    // rules judge.
    auto known = memo.find(unjudged.empty() ? folder : paths::parent(unjudged.back()));
    if (known == memo.end()) {
        const auto patterns = cache_->patterns(homeDirectory_);
        FolderRules home;
        if (!patterns->empty()) {
            home.rules = std::make_shared<const RuleChain>(
                RuleChain{patterns, paths::components(homeDirectory_).size(), nullptr});
        }
        known = memo.emplace(homeDirectory_, std::move(home)).first;
    }
    for (auto below = unjudged.rbegin(); below != unjudged.rend(); ++below) {
        const auto& above = known->second;
        FolderRules rules;
        const auto components = IgnorePatternList::components(*below);
        rules.ignored = above.ignored || ignoredBy(above.rules.get(), components, true);
        if (!rules.ignored) {
            // What lies in an ignored folder stays ignored, so its own files are never read.
            const auto patterns = cache_->patterns(*below);
            // A folder without patterns shares the chain above it, so chains grow only where
            // patterns exist. For /home/al/src the depth stored is 3.
            rules.rules = patterns->empty()
                              ? above.rules
                              : std::make_shared<const RuleChain>(RuleChain{patterns, components.size(), above.rules});
        }
        known = memo.emplace(*below, std::move(rules)).first;
    }
    return known->second;
}

} // namespace kestrovane
