/*
 * Hands a link's address to the opener only when there is an opener and the address passes the
 * scheme check.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownLinkActivation.hpp"

#include "LauncherFeature/Markdown/LauncherMarkdownLinkIcon.hpp"

namespace kestrovane {

bool activateMarkdownLink(std::string_view address, const std::function<void(const std::string&)>& opener) {
    if (!opener || !isOpenableMarkdownLink(address)) {
        return false;
    }
    opener(std::string(address));
    return true;
}

} // namespace kestrovane
