/*
 * Finds the control in a desktop's shortcut settings window that the user should act on next to
 * free Ctrl+Space. `read` copies the focused window's accessibility tree into a flat list, breadth
 * first, in which each control names its parent by index. `inspection` hands that list to
 * `anchor`, which chooses a control and the guidance for it without touching the tree again. The
 * list order matters: a parent comes before its children, and the window itself is at index 0.
 */
#include "OnboardingFeature/ShortcutSettingsAccessibilityReader.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>

namespace kestrovane {
namespace {

using Controls = std::vector<ShortcutSettingsControl>;

// A target is one of these; other elements' frames are not read.
bool hasFrameRole(AccessibilityRole role) {
    constexpr std::array<AccessibilityRole, 5> roles{AccessibilityRole::button, AccessibilityRole::row,
                                                     AccessibilityRole::tab, AccessibilityRole::checkBox,
                                                     AccessibilityRole::label};
    return std::ranges::find(roles, role) != roles.end();
}

bool isOneOf(AccessibilityRole role, const std::vector<AccessibilityRole>& roles) {
    return std::ranges::find(roles, role) != roles.end();
}

bool containsAny(std::string_view text, const std::vector<std::string>& pieces) {
    return std::ranges::any_of(pieces, [text](const std::string& piece) { return text.find(piece) != text.npos; });
}

// Lower case, without whitespace or format characters: "Ctrl + Space" becomes "ctrl+space". Words
// searched for in the result must be in the same form, or they can't match.
std::string comparable(std::string_view label) {
    return ShortcutSettingsAccessibilityReader::normalizedLabel(text::lowercased(label));
}

// Whether a text shows some key combination: a modifier followed by a key.
bool showsShortcut(std::string_view label) {
    const auto normalized = comparable(label);
    return containsAny(normalized, otherModifierLabels()) || normalized.find("ctrl+") != normalized.npos ||
           normalized.find("strg+") != normalized.npos;
}

// Gives nothing for a control that can't be pointed at: one whose frame was not read, is empty, or
// lies wholly outside the window, such as a row scrolled out of view.
std::optional<ShortcutSettingsAnchor> anchorAt(std::size_t index, const ShortcutSettingsGuidance& guidance,
                                               const Controls& controls, const ScreenRect& window) {
    const auto& frame = controls[index].frame;
    if (!frame || frame->isEmpty() || !frame->intersects(window)) {
        return std::nullopt;
    }
    return ShortcutSettingsAnchor{window, *frame, guidance};
}

// In list order, and without the ancestor itself.
std::vector<std::size_t> descendants(std::size_t ancestor, const Controls& controls) {
    std::vector<std::size_t> found;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (ShortcutSettingsAccessibilityReader::isDescendant(index, ancestor, controls)) {
            found.push_back(index);
        }
    }
    return found;
}

// Where the vocabulary names list windows, the window at index 0 is the list if its name contains
// one of them, and dialogs are not considered. Otherwise the first dialog in the list is taken.
// `controls` must not be empty.
std::optional<std::size_t> shortcutList(const Controls& controls, const ShortcutSettingsVocabulary& vocabulary) {
    if (!vocabulary.listWindowNames.empty()) {
        return containsAny(comparable(controls[0].name), vocabulary.listWindowNames) ? std::optional<std::size_t>(0)
                                                                                     : std::nullopt;
    }
    const auto dialog = std::ranges::find(controls, AccessibilityRole::dialog, &ShortcutSettingsControl::role);
    if (dialog == controls.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(dialog - controls.begin());
}

// The section or component row that shows the holder's shortcut.
std::optional<std::size_t> holderSection(const std::vector<std::size_t>& list, const Controls& controls,
                                         ShortcutReservation reservation,
                                         const ShortcutSettingsVocabulary& vocabulary) {
    const auto titles = vocabulary.holderSections(reservation);
    for (const auto index : list) {
        const auto role = controls[index].role;
        if (role != AccessibilityRole::row && role != AccessibilityRole::tab) {
            continue;
        }
        // The title may sit on a label inside the row, so the names of all its descendants are
        // searched too.
        const auto text = ShortcutSettingsAccessibilityReader::combinedText(index, controls);
        if (std::ranges::any_of(titles, [&text](const std::string& title) {
                return text::localizedCaseInsensitiveContains(text, title);
            })) {
            return index;
        }
    }
    return std::nullopt;
}

bool isSectionChosen(std::size_t section, std::size_t list, const Controls& controls,
                     const ShortcutSettingsVocabulary& vocabulary) {
    // Some settings programs show the chosen section by giving the window its name; for those the
    // two names are compared whole, and the selected flag is ignored.
    if (vocabulary.sectionChosenByWindowName) {
        return comparable(controls[list].name) == comparable(controls[section].name);
    }
    return controls[section].selected;
}

std::optional<std::size_t> doneButton(const std::vector<std::size_t>& list, const Controls& controls,
                                      const ShortcutSettingsVocabulary& vocabulary) {
    for (const auto index : list) {
        if (controls[index].role != AccessibilityRole::button) {
            continue;
        }
        // Compares whole words, so a done word "ok" matches a button "OK" but not "Books".
        for (const auto& word : text::splitAtWhitespace(text::lowercased(controls[index].name))) {
            if (std::ranges::find(vocabulary.doneWords, word) != vocabulary.doneWords.end()) {
                return index;
            }
        }
    }
    return std::nullopt;
}

} // namespace

ShortcutSettingsAccessibilityReader::ShortcutSettingsAccessibilityReader(AccessibilityTree& tree, const Clock& clock,
                                                                         const ShortcutSettingsVocabulary& vocabulary)
    : tree_(tree), clock_(clock), vocabulary_(vocabulary) {}

std::optional<ShortcutSettingsAccessibilityReader::Reading>
ShortcutSettingsAccessibilityReader::read(const CancellationToken& token) {
    const auto applications = tree_.applications();
    const auto program = std::ranges::find(applications, vocabulary_.applicationName, &AccessibilityApplication::name);
    if (program == applications.end()) {
        return std::nullopt;
    }
    const auto window = tree_.focusedWindow(*program);
    if (!window) {
        return std::nullopt;
    }
    const auto frame = tree_.frame(window);
    // A minimized window has nothing on screen to point at, so it counts as not readable.
    if (!frame || tree_.isMinimized(window)) {
        return std::nullopt;
    }
    auto controls = walk(window, token);
    if (!controls) {
        return std::nullopt;
    }
    return Reading{program->processIdentifier, *frame, std::move(*controls)};
}

std::optional<std::vector<ShortcutSettingsControl>>
ShortcutSettingsAccessibilityReader::walk(const AccessibilityElement& window, const CancellationToken& token) {
    struct Entry {
        AccessibilityElement element;
        std::optional<std::size_t> parent;
        std::size_t depth = 0;
    };
    // One time limit for the whole walk. Running out of it, or being cancelled, drops what was
    // gathered, so `anchor` does not judge a list cut off by time.
    const auto deadline = clock_.monotonicNow() + walkBudget;
    std::vector<Entry> queue{{window, std::nullopt, 0}};
    Controls controls;
    for (std::size_t index = 0; index < queue.size() && index < maximumElements; ++index) {
        if (token.isCancelled() || clock_.monotonicNow() >= deadline) {
            return std::nullopt;
        }
        // Copied: appending children may move the queue.
        const Entry entry = queue[index];
        // Adds exactly one control per queue entry, so an index in the queue is also the index in
        // `controls`. The parent indices rely on this: skipping an entry here would shift them
        // all.
        controls.push_back(control(entry.element, entry.parent));
        // An element just below the deepest parent is still recorded, but its children are not
        // asked for.
        if (entry.depth > deepestParent) {
            continue;
        }
        // The queue never grows past `maximumElements`, which also keeps this unsigned subtraction
        // from wrapping. If 3 places are left and an element has 10 children, at most 3 are
        // queued.
        const auto room = std::min(maximumChildren, maximumElements - queue.size());
        auto children = room > 0 ? tree_.children(entry.element) : std::vector<AccessibilityElement>{};
        children.resize(std::min(children.size(), room));
        for (auto& child : children) {
            queue.push_back({std::move(child), index, entry.depth + 1});
        }
    }
    return controls;
}

ShortcutSettingsControl ShortcutSettingsAccessibilityReader::control(const AccessibilityElement& element,
                                                                     std::optional<std::size_t> parent) {
    ShortcutSettingsControl read;
    read.parent = parent;
    read.role = tree_.role(element);
    std::vector<std::string> pieces;
    // Toolkits put the visible text in different places, so every label found is joined into one
    // name. The length limit applies to each piece, not to the whole.
    for (const auto which : {AccessibilityLabel::name, AccessibilityLabel::description, AccessibilityLabel::textOrValue,
                             AccessibilityLabel::accessibleId}) {
        if (const auto label = tree_.label(element, which)) {
            pieces.push_back(text::graphemePrefix(*label, maximumNameLength));
        }
    }
    read.name = text::joined(pieces, " ");
    // Frame, selection and tick are read only for the roles that use them; other controls keep the
    // defaults.
    if (hasFrameRole(read.role)) {
        read.frame = tree_.frame(element);
    }
    if (read.role == AccessibilityRole::row || read.role == AccessibilityRole::tab) {
        read.selected = tree_.isSelected(element);
    }
    if (read.role == AccessibilityRole::checkBox) {
        read.checked = tree_.isChecked(element);
    }
    return read;
}

// A window that could not be read and one without a usable target give the same answer, so the
// caller can't tell them apart.
ShortcutSettingsReading ShortcutSettingsAccessibilityReader::inspection(const std::optional<Reading>& reading,
                                                                        ShortcutReservation reservation,
                                                                        const ShortcutSettingsVocabulary& vocabulary) {
    if (!reading) {
        return ShortcutSettingsReading::NotVisible{};
    }
    if (auto found = anchor(reading->controls, reservation, reading->window, vocabulary)) {
        return *found;
    }
    return ShortcutSettingsReading::NotVisible{};
}

// Works from the outside in: the control that opens the shortcut list, then the holder's section,
// then the key that holds Ctrl+Space, and last the button that applies the change. The first stage
// that applies decides, and when the controls leave a doubt there is no anchor.
std::optional<ShortcutSettingsAnchor>
ShortcutSettingsAccessibilityReader::anchor(const Controls& controls, ShortcutReservation reservation,
                                            const ScreenRect& window, const ShortcutSettingsVocabulary& vocabulary) {
    if (controls.empty()) {
        return std::nullopt;
    }
    const auto list = shortcutList(controls, vocabulary);
    if (!list) {
        // The page that opens the list: its control alone decides.
        for (std::size_t index = 0; index < controls.size(); ++index) {
            if (isOneOf(controls[index].role, vocabulary.keyboardShortcutsRoles) &&
                containsAny(comparable(controls[index].name), vocabulary.keyboardShortcutsLabels)) {
                // The first match ends the search, even when its frame can't be used and the
                // result is nothing.
                return anchorAt(index, ShortcutSettingsGuidance::KeyboardSettings{}, controls, window);
            }
        }
        return std::nullopt;
    }
    auto shown = descendants(*list, controls);
    if (!vocabulary.listWindowNames.empty()) {
        // `descendants` leaves out the list itself, so a window that is the list is added here and
        // takes part in the searches below. In front, it keeps the indices ascending.
        shown.insert(shown.begin(), *list);
    }
    // Without a known section the list may already show the holder's shortcut.
    if (const auto section = holderSection(shown, controls, reservation, vocabulary);
        section && !isSectionChosen(*section, *list, controls, vocabulary)) {
        // Another section is open, so the keys now shown are not the holder's. Once the user has
        // chosen this one, a later reading gets past this point.
        return anchorAt(*section, ShortcutSettingsGuidance::Spotlight{}, controls, window);
    }
    std::vector<std::size_t> keys;
    std::ranges::copy_if(shown, std::back_inserter(keys), [&controls, &vocabulary](std::size_t index) {
        return isOneOf(controls[index].role, vocabulary.shortcutRoles);
    });
    bool releasedSeen = false;
    for (const auto index : keys) {
        if (!isCommandSpaceLabel(shortcutLabel(index, controls))) {
            continue;
        }
        const auto& key = controls[index];
        if (key.role == AccessibilityRole::checkBox && !key.checked) {
            return std::nullopt; // mixed: no guess
        }
        // An unticked Ctrl+Space box is already released, but the search goes on because a later
        // key may still hold the combination.
        if (key.role == AccessibilityRole::checkBox && key.checked == false) {
            releasedSeen = true;
            continue;
        }
        // A ticked box, or a row or key button that shows Ctrl+Space, holds it.
        const auto holder = isReserved(reservation) ? reservation : ShortcutReservation::system;
        // The guidance has to name a holder, so `system` stands in when the reservation itself is
        // not a reserved one.
        return anchorAt(index, ShortcutSettingsGuidance::ReleaseShortcut{holder}, controls, window);
    }
    if (keys.empty()) {
        return std::nullopt;
    }
    // Tells whether the absence of Ctrl+Space can be believed. A box with an unknown state fails,
    // and so does a ticked one without a readable shortcut, since that might be the one sought; an
    // unticked box without a shortcut passes.
    const auto everyKeyRead = std::ranges::all_of(keys, [&controls](std::size_t index) {
        const auto& key = controls[index];
        if (key.role != AccessibilityRole::checkBox) {
            return true;
        }
        return key.checked.has_value() && !(*key.checked && !showsShortcut(shortcutLabel(index, controls)));
    });
    // The done button is offered on either of two proofs: a released Ctrl+Space box was seen, or
    // nothing reserves the combination and every key was read. If the reservation still stands and
    // no such box is found, there is no anchor.
    if (!releasedSeen && !(reservation == ShortcutReservation::none && everyKeyRead)) {
        return std::nullopt;
    }
    if (const auto done = doneButton(shown, controls, vocabulary)) {
        return anchorAt(*done, ShortcutSettingsGuidance::ApplyChanges{}, controls, window);
    }
    return std::nullopt;
}

// Removes whitespace and format characters, such as zero-width joiners and direction marks, and
// keeps the case. Works by code point, so a multi-byte character is kept or dropped whole.
std::string ShortcutSettingsAccessibilityReader::normalizedLabel(std::string_view label) {
    std::string kept;
    std::int32_t offset = 0;
    const auto length = static_cast<std::int32_t>(label.size());
    while (offset < length) {
        const auto start = offset;
        UChar32 scalar = 0;
        // Moves `offset` past one code point and sets `scalar` negative for malformed UTF-8, whose
        // bytes are then kept as they are.
        U8_NEXT(label.data(), offset, length, scalar);
        if (scalar < 0 || (!u_isUWhiteSpace(scalar) && u_charType(scalar) != U_FORMAT_CHAR)) {
            kept.append(label.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
        }
    }
    return kept;
}

// Climbs the parent links from `index`. A control is not its own descendant, and an ancestor more
// than `maximumAncestorLinks` links up is not found. That limit also ends the climb if the links
// form a loop.
bool ShortcutSettingsAccessibilityReader::isDescendant(std::size_t index, std::size_t ancestor,
                                                       const Controls& controls) {
    if (index >= controls.size()) {
        return false;
    }
    auto current = controls[index].parent;
    for (std::size_t links = 0; links < maximumAncestorLinks && current && *current < controls.size(); ++links) {
        if (*current == ancestor) {
            return true;
        }
        current = controls[*current].parent;
    }
    return false;
}

std::string ShortcutSettingsAccessibilityReader::combinedText(std::size_t index, const Controls& controls) {
    std::vector<std::string> names{controls[index].name};
    // Starting after `index` is enough because descendants come later in the list.
    for (std::size_t other = index + 1; other < controls.size(); ++other) {
        if (isDescendant(other, index, controls)) {
            names.push_back(controls[other].name);
        }
    }
    return text::joined(names, " ");
}

// Finds the text that tells which shortcut a key stands for. A check box often has none itself,
// its combination being on a label beside it, so the search widens to the parent until the text
// shows a shortcut.
std::string ShortcutSettingsAccessibilityReader::shortcutLabel(std::size_t index, const Controls& controls) {
    auto current = index;
    for (std::size_t steps = 0;; ++steps) {
        auto text = combinedText(current, controls);
        if (showsShortcut(text)) {
            return text;
        }
        const auto parent = controls[current].parent;
        // Text gathered across a whole dialog or window would no longer belong to this one key.
        if (!parent || *parent >= controls.size() || controls[*parent].role == AccessibilityRole::dialog ||
            controls[*parent].role == AccessibilityRole::window) {
            return text;
        }
        const auto boxes = std::ranges::count_if(descendants(*parent, controls), [&controls](std::size_t other) {
            return controls[other].role == AccessibilityRole::checkBox;
        });
        // With one box in the parent, a neighbouring label can only describe that box. In a row of
        // one box and a label "Ctrl+Space" the climb goes on and finds the label; in a parent with
        // two boxes it stops, so that one box does not take the other's shortcut.
        if (boxes != 1) {
            return text;
        }
        // Out of steps: falls back to the control's own name, not the wide text gathered on the
        // way.
        if (steps + 1 == maximumAncestorLinks) {
            return controls[index].name;
        }
        current = *parent;
    }
}

// Accepts Ctrl+Space in any of its known spellings, whatever the case or spacing. Another modifier
// anywhere in the text rejects it, so "Ctrl+Alt+Space" is not taken for it.
bool ShortcutSettingsAccessibilityReader::isCommandSpaceLabel(std::string_view label) {
    const auto normalized = comparable(label);
    return !containsAny(normalized, otherModifierLabels()) && containsAny(normalized, ctrlSpaceLabels());
}

} // namespace kestrovane
