#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

enum class KestrovaneDeepLinkDestination { launcher, settings };
enum class SettingsPane;

// What a link of the application's own scheme asked for and did not find, as the
// user reads it: the title names the missing thing, the advice says what opens.
struct DeepLinkNotFound {
    std::string title;
    std::string advice;

    // Both as one line, for the log and standard error.
    [[nodiscard]] std::string sentence() const { return title + ". " + advice; }

    bool operator==(const DeepLinkNotFound&) const = default;
};

// Reads the application's own URLs ("kestrovane://launcher", "kestrovane://settings",
// "kestrovane://settings/calendar" for one settings page); every other URL, a settings
// page that does not exist among them, names nothing. Interprets only, acts on nothing.
struct DeepLinkRouter {
    [[nodiscard]] static std::vector<KestrovaneDeepLinkDestination> destinations(const std::vector<std::string>& urls);

    // The settings page a settings URL names by its pane identifier; nothing for the
    // settings URL without a page and for every other URL.
    [[nodiscard]] static std::optional<SettingsPane> settingsPage(std::string_view url);

    // Whether the text is a URL of the application's own scheme, whatever it names.
    [[nodiscard]] static bool isApplicationURL(std::string_view text);

    // For a URL of the application's own scheme that names no destination, what it
    // asked for; nothing for any other URL.
    [[nodiscard]] static std::optional<DeepLinkNotFound> notFound(std::string_view url);
};

} // namespace kestrovane
