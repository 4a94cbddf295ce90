/*
 * Collects the icons for a list of addresses, first from the client's cache, then by a chain of
 * requests in which each answer starts the next. Every load has its own token, and `changed_`
 * tells the owner when `icons()` is worth reading again.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownRemoteIcons.hpp"

#include "LauncherFeature/Markdown/LauncherMarkdownInlineText.hpp"

#include <QPainter>

#include <cmath>

namespace kestrovane {

LauncherMarkdownRemoteIcons::LauncherMarkdownRemoteIcons(KestrovaneIconClient iconClient, std::function<void()> changed)
    : iconClient_(std::move(iconClient)), changed_(std::move(changed)) {}

LauncherMarkdownRemoteIcons::~LauncherMarkdownRemoteIcons() = default;

void LauncherMarkdownRemoteIcons::load(const std::vector<std::string>& urls, double fontSize) {
    if (loading_.isActive() && urls == urls_) {
        return;
    }
    const CancellationToken token;
    loading_.reset(token);
    urls_ = urls;
    side_ = static_cast<int>(std::lround(fontSize + LauncherMarkdownInlineText::remoteIconExtraSize));
    icons_.clear();
    for (const auto& url : urls_) {
        if (const auto cached = iconClient_.cachedRemoteFileIcon(url)) {
            icons_[url] = inlineIconImage(*cached, side_);
        }
    }
    // Called even when nothing was cached, since the old icons have just been cleared.
    changed_();
    loadFromNetwork(0, token);
}

void LauncherMarkdownRemoteIcons::loadFromNetwork(std::size_t index, CancellationToken token) {
    // Skips addresses that already have an icon, cached ones and repeats of one fetched earlier in
    // the list.
    while (index < urls_.size() && icons_.contains(urls_[index])) {
        ++index;
    }
    if (index == urls_.size()) {
        return;
    }
    iconClient_.remoteFileIcon(urls_[index], token, [this, index, token](KestrovaneIconClient::Image image) {
        // Checked before any member is touched: `index` belongs to this load's list, and `urls_`
        // may hold another by now.
        if (token.isCancelled()) {
            return;
        }
        if (image) {
            icons_[urls_[index]] = inlineIconImage(*image, side_);
            changed_();
        }
        // A failed icon is passed over, and the chain goes on.
        loadFromNetwork(index + 1, token);
    });
}

QImage inlineIconImage(const QImage& image, int side) {
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(square.rect(), image, image.rect());
    return square;
}

} // namespace kestrovane
