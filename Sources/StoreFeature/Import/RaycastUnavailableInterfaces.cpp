/*
 * Finds which listed members a JavaScript bundle reads, by plain text search over the whole
 * bundle. For each module, the variables that hold the result of its `require` call are collected
 * first; each listed member is then looked for as `variable.member`. Nothing is parsed, so both
 * steps depend on the exact text forms they search for. The result follows the order of the list,
 * not the order of use in the bundle.
 */
#include "StoreFeature/Import/RaycastUnavailableInterfaces.hpp"
#include "StoreFeature/Import/RaycastUnavailableExportList.hpp"

#include <map>
#include <set>

namespace kestrovane::RaycastUnavailableInterfaces {
namespace {

bool isIdentifierCharacter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '_' || character == '$';
}

std::string_view trimmedEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The variables `module` is bound to: esbuild writes `var name = require("module")`,
// or `var name = __toESM(require("module"))` for a default import. Bundles run
// to megabytes, so they are scanned as text rather than with patterns.
std::set<std::string> bindings(std::string_view bundle, std::string_view module) {
    std::set<std::string> names;
    for (const auto quote : {'"', '\''}) {
        const auto call = "require(" + std::string(1, quote) + std::string(module) + std::string(1, quote) + ")";
        for (auto at = bundle.find(call); at != std::string_view::npos; at = bundle.find(call, at + call.size())) {
            auto before = trimmedEnd(bundle.substr(0, at));
            // Dropping these eight characters turns `var a = __toESM(` into `var a =`, so the
            // wrapped and plain forms share the steps below.
            if (before.ends_with("__toESM(")) {
                before = trimmedEnd(before.substr(0, before.size() - 8));
            }
            // A `require` whose result is not assigned directly binds no name here.
            if (!before.ends_with('=')) {
                continue;
            }
            before = trimmedEnd(before.substr(0, before.size() - 1));
            auto start = before.size();
            while (start > 0 && isIdentifierCharacter(before[start - 1])) {
                --start;
            }
            // Nothing before the "=" is an identifier when both are equal; an empty name would
            // make the later search look for ".member" behind anything.
            if (start < before.size()) {
                names.emplace(before.substr(start));
            }
        }
    }
    return names;
}

// Whether `bundle` reads `member` of `object`, as "object.member" with no longer name on either side.
bool readsMember(std::string_view bundle, const std::string& object, std::string_view member) {
    const auto access = object + "." + std::string(member);
    // A rejected match does not end the search: for `a.b`, both `xa.b` and `a.bc` are passed over
    // and a later `a.b` still counts.
    for (auto at = bundle.find(access); at != std::string_view::npos; at = bundle.find(access, at + 1)) {
        const auto end = at + access.size();
        if ((at == 0 || !isIdentifierCharacter(bundle[at - 1])) &&
            (end == bundle.size() || !isIdentifierCharacter(bundle[end]))) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> usedBy(std::string_view bundle) {
    std::vector<std::string> used;
    // Keeps each module's variables, so the bundle is scanned for its `require` calls once per
    // module and not once per list entry.
    std::map<std::string_view, std::set<std::string>> bindingsByModule;
    for (const auto& [module, member] : RaycastUnavailableExportList::entries) {
        auto found = bindingsByModule.find(module);
        if (found == bindingsByModule.end()) {
            found = bindingsByModule.emplace(module, bindings(bundle, module)).first;
        }
        for (const auto& name : found->second) {
            if (readsMember(bundle, name, member)) {
                used.emplace_back(member);
                // One variable that reads the member is enough; going on would add the same entry
                // again for a second variable.
                break;
            }
        }
    }
    return used;
}

} // namespace kestrovane::RaycastUnavailableInterfaces
