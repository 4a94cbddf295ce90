#pragma once

#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"
#include "StoreFeature/Import/RaycastPackageManifest.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

using RaycastStringBindings = std::map<std::string, std::string, std::less<>>;
using RaycastArrayBindings = std::map<std::string, std::vector<std::string>, std::less<>>;

// The options of a confirmation call; no title means no confirmation at all.
struct RaycastConfirmationOptions {
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<std::string> primaryActionTitle;

    bool operator==(const RaycastConfirmationOptions&) const = default;
};

// Text operations over JavaScript and TypeScript source, which is read and never
// run: quote- and bracket-aware scans of call arguments and array literals, the
// string and array constants a file binds, the static string an expression names,
// and the call options and argument or preference references the analyses look
// for. Positions are byte offsets into UTF-8 text. Every search goes through the
// parser's `RaycastSourceSearch`, so a failed or late search reads as no match.
class RaycastJavaScriptSourceParser {
public:
    // Searches with no analysis deadline.
    RaycastJavaScriptSourceParser();
    explicit RaycastJavaScriptSourceParser(std::shared_ptr<const RaycastSourceSearch> search);

    [[nodiscard]] const RaycastSourceSearch& search() const { return *search_; }

    // Scanners. `from` is just after a call's "(" or an array's "["; unbalanced
    // text gives no result.
    [[nodiscard]] static std::optional<std::vector<std::string>> argumentList(std::string_view text, std::size_t from);
    [[nodiscard]] static std::optional<std::string> arrayLiteralBody(std::string_view text, std::size_t from);
    // `from` is just after an `open` bracket: the text up to the `close` that matches it.
    [[nodiscard]] static std::optional<std::string> enclosedBody(std::string_view text, std::size_t from, char open,
                                                                 char close);
    [[nodiscard]] static std::string decodeStringLiteral(std::string_view literal);
    [[nodiscard]] static std::string trimmed(std::string_view text);
    [[nodiscard]] static std::string appendingDetail(std::string_view text, const std::optional<std::string>& detail);

    // Constants bound at top level; the last binding of a name wins.
    [[nodiscard]] RaycastStringBindings stringBindings(std::string_view source) const;
    [[nodiscard]] RaycastArrayBindings arrayBindings(std::string_view source) const;
    [[nodiscard]] std::optional<std::string> resolveStringExpression(std::string_view expression,
                                                                     const RaycastStringBindings& bindings) const;
    [[nodiscard]] std::vector<std::string> arrayElements(std::string_view body,
                                                         const RaycastStringBindings& bindings) const;

    // Pattern texts; names are escaped.
    [[nodiscard]] static std::string callPrefixPattern(std::string_view callee);
    [[nodiscard]] static std::string strictCallPrefixPattern(std::string_view callee);
    [[nodiscard]] static std::string namePattern(const std::vector<std::string>& names);
    [[nodiscard]] static std::string argumentAccessPattern(const std::vector<std::string>& argumentNames);
    [[nodiscard]] std::string preferenceAccessPattern(std::string_view source,
                                                      const std::vector<std::string>& preferenceNames) const;

    // The text of the lowest-numbered group that took part in the first match.
    [[nodiscard]] std::optional<std::string> firstCapture(std::string_view source, const std::string& pattern) const;

    [[nodiscard]] std::optional<std::string> firstStringArgument(std::string_view callee,
                                                                 std::string_view source) const;
    // An option of the call's object argument on the call's own line.
    [[nodiscard]] std::optional<std::string> optionString(std::string_view callee, std::string_view key,
                                                          std::string_view source) const;
    [[nodiscard]] std::optional<std::string> nestedOptionString(std::string_view callee, std::string_view key,
                                                                std::string_view nestedKey,
                                                                std::string_view source) const;
    [[nodiscard]] std::optional<std::vector<std::string>> callArguments(std::string_view callee,
                                                                        std::string_view source) const;

    [[nodiscard]] std::optional<std::string> argumentReference(std::string_view callee, std::string_view source,
                                                               const std::vector<std::string>& argumentNames) const;
    [[nodiscard]] std::optional<std::string>
    argumentOptionReference(std::string_view callee, std::string_view key, std::string_view source,
                            const std::vector<std::string>& argumentNames) const;
    [[nodiscard]] std::vector<std::string> preferenceBindingNames(std::string_view source) const;
    [[nodiscard]] std::optional<std::string> preferenceReference(std::string_view callee, std::string_view source,
                                                                 const std::vector<std::string>& preferenceNames) const;
    [[nodiscard]] std::optional<std::string>
    preferenceOptionReference(std::string_view callee, std::string_view key, std::string_view source,
                              const std::vector<std::string>& preferenceNames) const;

    // The distinct names of both lists, sorted.
    [[nodiscard]] static std::vector<std::string>
    preferenceNames(const std::optional<std::vector<RaycastPreferenceManifest>>& command,
                    const std::optional<std::vector<RaycastPreferenceManifest>>& package);

    [[nodiscard]] std::optional<std::string> toastText(std::string_view source) const;
    [[nodiscard]] RaycastConfirmationOptions confirmationOptions(std::string_view source) const;

private:
    [[nodiscard]] std::optional<std::string> firstQuotedOrBound(const std::string& prefix,
                                                                std::string_view source) const;

    struct BindingsCache;

    std::shared_ptr<const RaycastSourceSearch> search_;
    // The string bindings of the texts read last: the analyses ask for them many times.
    std::shared_ptr<BindingsCache> bindingsCache_;
};

} // namespace kestrovane
