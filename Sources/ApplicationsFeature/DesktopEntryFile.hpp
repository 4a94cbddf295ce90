#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The key-file text of a `.desktop` file: groups of `Key=Value` lines, keys with an
// optional `[locale]` suffix. Values come back with the string escapes resolved.
class DesktopEntryFile {
public:
    // Nothing when the text is not UTF-8 or has no group at all.
    [[nodiscard]] static std::optional<DesktopEntryFile> parse(std::string_view text);
    [[nodiscard]] static std::optional<DesktopEntryFile> read(const std::string& path);

    // The raw value as written, escapes still in place (what `Exec` parsing needs).
    [[nodiscard]] std::optional<std::string> rawValue(const std::string& group, const std::string& key) const;
    [[nodiscard]] std::optional<std::string> string(const std::string& group, const std::string& key) const;
    // The best translation for `locale` ("lang_COUNTRY.ENCODING@MODIFIER"), else the plain value.
    [[nodiscard]] std::optional<std::string> localeString(const std::string& group, const std::string& key,
                                                          std::string_view locale) const;
    // "true" only; any other value, or none, is false.
    [[nodiscard]] bool boolean(const std::string& group, const std::string& key) const;
    // Entries separated by ";" ("\;" keeps a semicolon), empty entries dropped.
    [[nodiscard]] std::vector<std::string> stringList(const std::string& group, const std::string& key) const;
    // The list of the best translation for `locale`, else the plain list.
    [[nodiscard]] std::vector<std::string> localeStringList(const std::string& group, const std::string& key,
                                                            std::string_view locale) const;

private:
    // `key[locale]` for the best translation present, else `key`.
    [[nodiscard]] std::string localizedKey(const std::string& group, const std::string& key,
                                           std::string_view locale) const;

    std::map<std::string, std::map<std::string, std::string>> groups_;
};

// A string value with the key-file escapes \s \n \t \r \\ resolved; other
// backslashes stay as written.
[[nodiscard]] std::string unescapedDesktopEntryString(std::string_view value);

} // namespace kestrovane
