#pragma once

#include "KestrovaneImages/KestrovaneIconClient.hpp"

#include <QImage>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kestrovane {

// The favicons one piece of inline text shows: those already in memory at once, the
// others from the network one at a time. Each is redrawn square at the text's size
// plus three when stored. A new list of addresses starts over and drops what a
// running load brings back.
class LauncherMarkdownRemoteIcons {
public:
    LauncherMarkdownRemoteIcons(KestrovaneIconClient iconClient, std::function<void()> changed);
    ~LauncherMarkdownRemoteIcons();
    LauncherMarkdownRemoteIcons(const LauncherMarkdownRemoteIcons&) = delete;
    LauncherMarkdownRemoteIcons& operator=(const LauncherMarkdownRemoteIcons&) = delete;

    // Loads `urls` for text of `fontSize`; the same list as the running load keeps
    // it, and its icons keep their size.
    void load(const std::vector<std::string>& urls, double fontSize);

    [[nodiscard]] const std::map<std::string, QImage>& icons() const { return icons_; }

private:
    void loadFromNetwork(std::size_t index, CancellationToken token);

    KestrovaneIconClient iconClient_;
    std::function<void()> changed_;
    std::vector<std::string> urls_;
    int side_ = 0;
    std::map<std::string, QImage> icons_;
    ScopedCancellation loading_;
};

// `image` scaled to fill a square of `side` pixels, whatever its own shape.
[[nodiscard]] QImage inlineIconImage(const QImage& image, int side);

} // namespace kestrovane
