#pragma once

#include "CallsFeature/AccessibilityTree.hpp"
#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// How one desktop's Settings program reads on the accessibility bus, in English and in
// the languages of its translation catalogues. Labels compared as substrings are kept
// lower-cased without spaces or invisible marks; words compared whole are lower-cased.
struct ShortcutSettingsVocabulary {
    // Its application's name on the accessibility bus.
    std::string applicationName;
    // The control that opens the shortcut list, by role and label; no roles where the
    // list opens directly.
    std::vector<AccessibilityRole> keyboardShortcutsRoles;
    std::vector<std::string> keyboardShortcutsLabels;
    // Where the whole window is the shortcut list, what its name holds then; otherwise
    // the list is a dialog.
    std::vector<std::string> listWindowNames;
    // Whether a section counts as chosen when the list's window bears its name; otherwise
    // its row is selected.
    bool sectionChosenByWindowName = false;
    // The section or component rows that show the holder's shortcut, by holder.
    std::vector<std::string> (*holderSections)(ShortcutReservation) = nullptr;
    // The roles of the controls that show a shortcut's keys.
    std::vector<AccessibilityRole> shortcutRoles;
    // Names of the button that applies the changes or closes the list.
    std::vector<std::string> doneWords;

    // GNOME Settings 43 (gnome-control-center, GTK 4).
    [[nodiscard]] static const ShortcutSettingsVocabulary& gnome();
    // KDE System Settings 5.27 (systemsettings with the Shortcuts page).
    [[nodiscard]] static const ShortcutSettingsVocabulary& kde();
    // By the desktop names of XDG_CURRENT_DESKTOP (colon-separated); none elsewhere.
    [[nodiscard]] static const ShortcutSettingsVocabulary* forDesktop(std::string_view currentDesktop);
};

// How both toolkits write Ctrl+Space, per language of their catalogues (GTK's "keyboard
// label"s, Qt's key names): lower-cased, no spaces.
[[nodiscard]] const std::vector<std::string>& ctrlSpaceLabels();
// The other modifiers, as the start of a key combination ("alt+").
[[nodiscard]] const std::vector<std::string>& otherModifierLabels();

} // namespace kestrovane
