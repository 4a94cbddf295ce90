/*
 * Recognises call controls by the wording of their labels: texts read from an accessibility tree
 * are normalised, then compared with fixed phrase lists written in that same normalised form.
 * Downward searches go through one bounded walk, whose visitor keeps what it finds and answers
 * true to end the search. For Slack, the huddle's leave button is found first and the microphone
 * is then sought in widening subtrees around it, while a Meet search starts at the root the caller
 * gives. No results are kept between calls, so each answer reflects the tree as it was read then.
 */
#include "CallsFeature/CallControlDiscovery.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <array>

namespace kestrovane {
namespace {

using Phrases = std::vector<std::string_view>;

// Phrases are stored as normalizedLabel would return them, lower-case and without accents, because
// labels are normalised before they are compared. A phrase with a capital or an accent would match
// nothing.
const Phrases huddleLeavePhrases = {"leave huddle",     "end huddle",     "salir del huddle",
                                    "finalizar huddle", "sair do huddle", "encerrar huddle"};
// A button's label names what pressing it would do, so an offer to turn the microphone on means
// that it is muted now.
const Phrases meetMutedPhrases = {"turn on microphone", "activate microphone", "enable microphone", "activar microfono",
                                  "encender microfono", "reativar microfone",  "ligar microfone"};
const Phrases meetUnmutedPhrases = {"turn off microphone",  "deactivate microphone", "disable microphone",
                                    "desactivar microfono", "apagar microfono",      "desativar microfone",
                                    "desligar microfone"};
const Phrases slackMutedPhrases = {"unmute",
                                   "turn on microphone",
                                   "activate microphone",
                                   "enable microphone",
                                   "activar microfono",
                                   "encender microfono",
                                   "dejar de silenciar",
                                   "reativar microfone",
                                   "ligar microfone"};
const Phrases slackUnmutedPhrases = {"mute",      "turn off microphone",  "deactivate microphone", "disable microphone",
                                     "silenciar", "desactivar microfono", "apagar microfone"};

constexpr std::string_view meetHostName = "meet.google.com";
constexpr std::array allLabels = {AccessibilityLabel::name, AccessibilityLabel::description,
                                  AccessibilityLabel::textOrValue, AccessibilityLabel::accessibleId};

// Capitals are not kept, so text must be lower-cased before this test. The dot stays so that a
// host name survives whole. The test is by byte, so each byte of a non-ASCII character fails it.
bool isKeptCharacter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9') ||
           std::string_view(" .:/_-").find(character) != std::string_view::npos;
}

std::vector<std::string> normalizedNonEmpty(const std::vector<std::string>& labels) {
    std::vector<std::string> texts;
    for (const auto& label : labels) {
        if (auto normalized = CallControlDiscovery::normalizedLabel(label); !normalized.empty()) {
            texts.push_back(std::move(normalized));
        }
    }
    return texts;
}

bool anyTextEquals(const std::vector<std::string>& texts, const Phrases& phrases) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return std::find(phrases.begin(), phrases.end(), text) != phrases.end();
    });
}

// Slack's labels vary ("Mute", "Mute microphone"): words around a phrase count
// only where the microphone is named, so "Mute huddle" is no microphone control.
bool slackPhraseMatches(std::string_view phrase, std::string_view text) {
    if (text == phrase) {
        return true;
    }
    // "mute" passes in "mute microphone" because the text names the microphone, and fails in
    // "unmute microphone" because it is not a whole word there.
    const bool namesMicrophone =
        phrase.find("micro") != std::string_view::npos || text.find("micro") != std::string_view::npos;
    return namesMicrophone && CallControlDiscovery::containsWholePhrase(phrase, text);
}

bool anySlackMatch(const std::vector<std::string>& texts, const Phrases& phrases) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return std::any_of(phrases.begin(), phrases.end(),
                           [&](std::string_view phrase) { return slackPhraseMatches(phrase, text); });
    });
}

} // namespace

std::string CallControlDiscovery::normalizedLabel(std::string_view text) {
    auto folded = text::lowercased(text::foldedCaseAndDiacritics(text));
    // "Turn  OFF (Microphone)" ends as "turn off microphone": the brackets become spaces here, and
    // the split below drops the extra ones.
    std::replace_if(
        folded.begin(), folded.end(), [](char character) { return !isKeptCharacter(character); }, ' ');
    std::string joined;
    for (const auto& piece : text::splitAtWhitespace(folded)) {
        joined += joined.empty() ? piece : " " + piece;
    }
    return joined;
}

bool CallControlDiscovery::containsWholePhrase(std::string_view phrase, std::string_view text) {
    const std::string padded = " " + std::string(phrase) + " ";
    // Only spaces bound a word, so "mute" is found in "mute microphone" but not in "mute/unmute".
    // The sizes are used only after starts_with or ends_with has held, which keeps substr in
    // range.
    return text == phrase || (text.starts_with(phrase) && text.substr(phrase.size()).starts_with(' ')) ||
           (text.ends_with(phrase) && text.substr(0, text.size() - phrase.size()).ends_with(' ')) ||
           text.find(padded) != std::string_view::npos;
}

std::optional<CallMicrophoneState> CallControlDiscovery::meetMicrophoneState(const std::vector<std::string>& labels) {
    const auto texts = normalizedNonEmpty(labels);
    // Muted phrases are tried on all labels before the unmuted ones, so muted wins when an
    // element's labels disagree.
    if (anyTextEquals(texts, meetMutedPhrases)) {
        return CallMicrophoneState::muted;
    }
    if (anyTextEquals(texts, meetUnmutedPhrases)) {
        return CallMicrophoneState::unmuted;
    }
    return std::nullopt;
}

std::optional<CallMicrophoneState> CallControlDiscovery::slackMicrophoneState(const std::vector<std::string>& labels) {
    const auto texts = normalizedNonEmpty(labels);
    // Muted first, so "unmute" wins over the "mute" inside it.
    if (anySlackMatch(texts, slackMutedPhrases)) {
        return CallMicrophoneState::muted;
    }
    if (anySlackMatch(texts, slackUnmutedPhrases)) {
        return CallMicrophoneState::unmuted;
    }
    return std::nullopt;
}

bool CallControlDiscovery::isMeetLabel(std::string_view normalized) {
    // The space after "meet" keeps out "meeting notes", and also a bare "meet". The host name is
    // sought anywhere, since it may stand inside an address.
    return normalized.find("google meet") != std::string_view::npos || normalized.starts_with("meet ") ||
           normalized.find(meetHostName) != std::string_view::npos;
}

void CallControlDiscovery::walk(const AccessibilityElement& root,
                                const std::function<bool(const AccessibilityElement&)>& visit) {
    std::vector<AccessibilityElement> stack{root};
    std::int64_t examined = 0;
    // The limit counts elements taken off the stack, not those waiting on it, and it also ends a
    // walk over a tree that loops back on itself. A limit of zero or less visits nothing.
    while (!stack.empty() && examined < maximumNodes_) {
        const auto element = std::move(stack.back());
        stack.pop_back();
        ++examined;
        if (visit(element)) {
            return;
        }
        const auto children = tree_.children(element);
        stack.insert(stack.end(), children.begin(), children.end());
    }
}

std::vector<std::string> CallControlDiscovery::labelTexts(const AccessibilityElement& element) {
    std::vector<std::string> texts;
    for (const auto which : allLabels) {
        if (auto text = tree_.label(element, which)) {
            texts.push_back(std::move(*text));
        }
    }
    return texts;
}

AccessibilityElement CallControlDiscovery::findHuddleLeaveButton(const AccessibilityElement& root) {
    AccessibilityElement found;
    walk(root, [&](const AccessibilityElement& element) {
        if (tree_.role(element) != AccessibilityRole::button) {
            return false;
        }
        const auto texts = normalizedNonEmpty(labelTexts(element));
        const bool leaves = std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
            return std::any_of(huddleLeavePhrases.begin(), huddleLeavePhrases.end(),
                               [&](std::string_view phrase) { return containsWholePhrase(phrase, text); });
        });
        if (leaves) {
            found = element;
        }
        return leaves;
    });
    return found;
}

std::optional<CallMicrophoneControl>
CallControlDiscovery::findSlackMicrophoneControl(const AccessibilityElement& root) {
    const auto leaveButton = findHuddleLeaveButton(root);
    if (!leaveButton) {
        return std::nullopt;
    }
    // The microphone sits near the leave button: search the button's nearest
    // ancestors' subtrees, never past its window.
    constexpr int ancestorLimit = 6;
    auto ancestor = tree_.parent(leaveButton);
    // Nearest first, so a control beside the leave button wins over one farther up. Each round
    // searches the ancestor's whole subtree again with a fresh element limit, and at most six
    // ancestors are tried.
    for (int examined = 0; examined < ancestorLimit && ancestor; ++examined) {
        if (auto control = findMicrophoneControl(ancestor, CallMuteSurface::slack)) {
            return control;
        }
        // Checked after the window's own search, so a control directly in it is still found: with
        // a button in a toolbar in a window, both toolbar and window are searched before giving
        // up.
        if (tree_.role(ancestor) == AccessibilityRole::window) {
            return std::nullopt;
        }
        ancestor = tree_.parent(ancestor);
    }
    return std::nullopt;
}

std::optional<CallMicrophoneControl> CallControlDiscovery::findMicrophoneControl(const AccessibilityElement& root,
                                                                                 CallMuteSurface surface) {
    std::optional<CallMicrophoneControl> found;
    walk(root, [&](const AccessibilityElement& element) {
        const auto role = tree_.role(element);
        if (role != AccessibilityRole::button && role != AccessibilityRole::checkBox) {
            return false;
        }
        const auto state = microphoneState(element, surface);
        if (!state) {
            return false;
        }
        // When the root itself is the control, its parent lies outside the searched subtree.
        auto parent = tree_.parent(element);
        found = CallMicrophoneControl{element, parent ? std::move(parent) : root, surface, *state};
        return true;
    });
    return found;
}

std::optional<CallMicrophoneState> CallControlDiscovery::microphoneState(const AccessibilityElement& element,
                                                                         CallMuteSurface surface) {
    const auto labels = labelTexts(element);
    return surface == CallMuteSurface::meet ? meetMicrophoneState(labels) : slackMicrophoneState(labels);
}

std::string CallControlDiscovery::normalizedTitle(const AccessibilityElement& element) {
    return normalizedLabel(tree_.label(element, AccessibilityLabel::name).value_or(""));
}

bool CallControlDiscovery::isMeetTab(const AccessibilityElement& tab) {
    const auto title = tree_.label(tab, AccessibilityLabel::name).value_or("");
    const auto description = tree_.label(tab, AccessibilityLabel::description).value_or("");
    // Joining lets a title "Meet" with the description "abc" read "meet abc" and pass, though
    // neither would alone. A missing title leaves a leading space, which normalising removes.
    return isMeetLabel(normalizedLabel(title + " " + description));
}

std::vector<AccessibilityElement> CallControlDiscovery::tabElements(const AccessibilityElement& root) {
    std::vector<AccessibilityElement> tabs;
    walk(root, [&](const AccessibilityElement& element) {
        if (tree_.role(element) == AccessibilityRole::tab) {
            tabs.push_back(element);
        }
        // Never ends the walk, so that all tabs within the element limit are gathered, last child
        // first: siblings A, B, C come back as C, B, A.
        return false;
    });
    return tabs;
}

CallControlDiscovery::MeetTabs CallControlDiscovery::meetTabs(const AccessibilityElement& root) {
    MeetTabs found;
    for (const auto& tab : tabElements(root)) {
        if (isMeetTab(tab)) {
            found.tabs.push_back(tab);
        }
        // Asked of tabs outside Meet too; once one is kept, the selection of later tabs is not
        // read.
        if (!found.selectedTab && isSelected(tab)) {
            found.selectedTab = tab;
        }
    }
    return found;
}

bool CallControlDiscovery::hasMeetWindow(const AccessibilityElement& root) {
    bool found = false;
    walk(root, [&](const AccessibilityElement& element) {
        // Overwriting works because the walk stops at the first true, so the last value written is
        // the answer.
        found = tree_.role(element) == AccessibilityRole::window && isMeetLabel(normalizedTitle(element));
        return found;
    });
    return found;
}

} // namespace kestrovane
