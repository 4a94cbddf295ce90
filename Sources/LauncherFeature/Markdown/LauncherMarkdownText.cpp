/*
 * Joins pieces of attributed text; each append ends in the first overload, which drops empty text
 * and extends the last run when the attributes match.
 */
#include "LauncherFeature/Markdown/LauncherMarkdownText.hpp"

namespace kestrovane {

void LauncherMarkdownText::append(std::string text, const LauncherMarkdownInlineAttributes& attributes) {
    if (text.empty()) {
        return;
    }
    if (!runs_.empty() && runs_.back().attributes == attributes) {
        runs_.back().text += text;
        return;
    }
    runs_.push_back({std::move(text), attributes});
}

void LauncherMarkdownText::append(const LauncherMarkdownText& other) {
    // Going run by run lets the other text's first run merge with the last one here.
    for (const auto& run : other.runs_) {
        append(run.text, run.attributes);
    }
}

std::string LauncherMarkdownText::plainText() const {
    std::string plain;
    for (const auto& run : runs_) {
        plain += run.text;
    }
    return plain;
}

} // namespace kestrovane
