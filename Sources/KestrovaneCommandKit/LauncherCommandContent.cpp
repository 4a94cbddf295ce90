/*
 * Reads the payload of a launcher command and hashes it. The readers that a clipboard entry can
 * satisfy check for that case first and look inside it, then fall back to the plain case. What
 * they return points into the content itself, so it lasts only as long as the content lives
 * unchanged.
 */
#include "KestrovaneCommandKit/LauncherCommandContent.hpp"

namespace kestrovane {
namespace {

// Turns an optional field into a pointer to the value it holds, or null when it is empty, without
// copying.
template <typename Field> const Field* present(const std::optional<Field>& field) {
    return field ? &*field : nullptr;
}

} // namespace

const CommandDetailDocument* LauncherCommandContent::detailDocument() const {
    // A clipboard entry settles the answer here: without a detail the result is null, since the
    // variant holds one case at a time.
    if (const auto* clipboard = as<LauncherClipboardContent>()) {
        return present(clipboard->detail);
    }
    return as<CommandDetailDocument>();
}

const LauncherTranslationContent* LauncherCommandContent::translationContent() const {
    return as<LauncherTranslationContent>();
}

const ColorInterpretation* LauncherCommandContent::colorInterpretation() const {
    if (const auto* clipboard = as<LauncherClipboardContent>()) {
        return present(clipboard->color);
    }
    return as<ColorInterpretation>();
}

const LauncherWeatherContent* LauncherCommandContent::weatherContent() const {
    return as<LauncherWeatherContent>();
}

const LauncherTrackingContent* LauncherCommandContent::trackingContent() const {
    return as<LauncherTrackingContent>();
}

// A path can come from a clipboard entry or from a File; other cases give null.
const std::string* LauncherCommandContent::filePath() const {
    if (const auto* clipboard = as<LauncherClipboardContent>()) {
        return present(clipboard->filePath);
    }
    const auto* file = as<File>();
    return file ? &file->path : nullptr;
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::LauncherClipboardContent>::operator()(
    const kestrovane::LauncherClipboardContent& value) const noexcept {
    return kestrovane::hashing::of(value.detail, value.color, value.filePath);
}

std::size_t std::hash<kestrovane::LauncherCommandContent>::operator()(
    const kestrovane::LauncherCommandContent& content) const noexcept {
    std::size_t seed = 0;
    // The case index goes in first, so cases with similar payloads are told apart. A File with
    // path "/a" adds 6, then "/a"; a Standard adds only 0.
    kestrovane::hashing::append(seed, content.value.index());
    std::visit(
        [&seed](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            // File is hashed through its path and Standard has nothing further to add; the other
            // payloads go through their own hashes.
            if constexpr (std::is_same_v<Payload, kestrovane::LauncherCommandContent::File>) {
                kestrovane::hashing::append(seed, payload.path);
            } else if constexpr (!std::is_same_v<Payload, kestrovane::LauncherCommandContent::Standard>) {
                kestrovane::hashing::append(seed, payload);
            }
        },
        content.value);
    return seed;
}
