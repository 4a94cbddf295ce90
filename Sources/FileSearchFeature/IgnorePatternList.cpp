#include "FileSearchFeature/IgnorePatternList.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

IgnorePatternList::IgnorePatternList(const std::vector<std::string>& patterns) {
    for (const auto& pattern : patterns) {
        const auto trimmed = text::trimmed(pattern);
        if (!trimmed.empty()) {
            entries_.push_back(
                {WildcardPattern(trimmed), trimmed.find('/') != std::string::npos, trimmed.starts_with('/')});
        }
    }
}

} // namespace kestrovane
