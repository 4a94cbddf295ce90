#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class RaycastSourceSearch;
struct RegexMatch;

// Whether a command's source reads what it is given when it runs: the values
// the user typed for its arguments, the context another command launched it
// with, its fallback text, and its preference values. None of them is known
// before the command runs.
class RaycastCommandInputUse {
public:
    explicit RaycastCommandInputUse(std::shared_ptr<const RaycastSourceSearch> search);

    // `props.arguments` and its like (a member or an index of any object, or
    // `arguments` destructured from the props), `launchContext`, `fallbackText`.
    [[nodiscard]] bool readsLaunchInput(std::string_view source) const;
    // Whether what `getPreferenceValues()` answers is put to any use: read as a
    // member, passed on, or bound to names the source mentions again.
    [[nodiscard]] bool usesPreferenceValues(std::string_view source) const;

private:
    [[nodiscard]] bool destructuresArguments(std::string_view source) const;
    // The local names a declaration that ends just before a call binds; none
    // when the call's answer is not simply bound to names.
    [[nodiscard]] std::optional<std::vector<std::string>> boundNames(const RegexMatch& declaration) const;
    [[nodiscard]] bool mentionsName(std::string_view part, const std::string& name) const;

    std::shared_ptr<const RaycastSourceSearch> search_;
};

} // namespace kestrovane
