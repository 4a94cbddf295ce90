#pragma once

#include "FileSearchFeature/WildcardPattern.hpp"

#include <string>
#include <vector>

namespace kestrovane {

// Ignore patterns ready for matching: trimmed, blanks dropped, each compiled once.
// A pattern with a "/" is tested against paths, one without against names; one that
// begins with "/" names whole paths from the root of the file system.
class IgnorePatternList {
public:
    struct Entry {
        WildcardPattern pattern;
        bool containsSlash;
        bool beginsWithSlash;
    };

    IgnorePatternList() = default;
    explicit IgnorePatternList(const std::vector<std::string>& patterns);

    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace kestrovane
