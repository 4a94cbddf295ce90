/*
 * Holds the words and roles by which the GNOME and KDE settings programs are recognised, and picks
 * the set for the running desktop. forDesktop chooses between two tables that are built on first
 * use and then shared; each table carries a function that turns the holder of the shortcut into
 * the section names to look for. The label lists at the end serve both desktops.
 */
#include "OnboardingFeature/ShortcutSettingsVocabulary.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {
namespace {

// The Keyboard Shortcuts dialog's section titles (gnome-control-center's keybinding
// lists and "Custom Shortcuts"), by what holds Ctrl+Space there.
std::vector<std::string> gnomeSections(ShortcutReservation reservation) {
    // Section names keep their capitals and spaces here, unlike the label lists in the tables.
    // With no default label, a compiler can warn when a new reservation is not handled.
    switch (reservation) {
    case ShortcutReservation::spotlightSearch:
        // The overview, the application grid and the run dialog.
        return {"System", "Sistema", "Système"};
    case ShortcutReservation::spotlightFinder:
        // The settings daemon's search key.
        return {"Launchers", "Starter", "Lanzadores", "Lanceurs", "Lanciatori", "Iniciadores", "Lançadores"};
    case ShortcutReservation::system:
        return {"Custom Shortcuts",         "Eigene Tastenkombinationen", "Atajo personalizado",
                "Raccourcis personnalisés", "Scorciatoie personalizzate", "Atalhos personalizados"};
    // Neither value points to a section, so both end in the empty list.
    case ShortcutReservation::none:
    case ShortcutReservation::unknown:
        break;
    }
    return {};
}

// The Shortcuts page's components, named as kglobalaccel lists them.
std::vector<std::string> kdeComponents(ShortcutReservation reservation) {
    // Any other holder gives an empty list, meaning there is no component to look for.
    if (reservation == ShortcutReservation::spotlightSearch) {
        return {"KRunner", "Plasma"};
    }
    return {};
}

// Compares whole pieces, not substrings: "ubuntu:GNOME" splits into two and the second matches
// "gnome" once lower-cased. The wanted name must therefore be passed in lower case.
bool namesDesktop(std::string_view currentDesktop, std::string_view wanted) {
    for (const auto& piece : text::nonEmptyPieces(currentDesktop, ':')) {
        if (text::lowercased(piece) == wanted) {
            return true;
        }
    }
    return false;
}

} // namespace

// The local static is initialised once, even with several threads calling, and lives until the
// program ends, so references to it and the pointers from forDesktop stay valid.
const ShortcutSettingsVocabulary& ShortcutSettingsVocabulary::gnome() {
    static const ShortcutSettingsVocabulary vocabulary{
        .applicationName = "gnome-control-center",
        .keyboardShortcutsRoles = {AccessibilityRole::row, AccessibilityRole::button},
        // "View and Customize Shortcuts".
        .keyboardShortcutsLabels = {"viewandcustomizeshortcuts", "tastenkombinationenanzeigenundanpassen",
                                    "verypersonalizaratajos", "voiretpersonnaliserlesraccourcis",
                                    "visualizzaepersonalizzalescorciatoie", "verepersonalizaratalhos",
                                    "vejaepersonalizeatalhos"},
        .listWindowNames = {},
        .sectionChosenByWindowName = true,
        .holderSections = gnomeSections,
        .shortcutRoles = {AccessibilityRole::row},
        // The dialog's window control "Close".
        .doneWords = {"close", "schließen", "cerrar", "fermer", "chiudi", "fechar"},
    };
    return vocabulary;
}

const ShortcutSettingsVocabulary& ShortcutSettingsVocabulary::kde() {
    static const ShortcutSettingsVocabulary vocabulary{
        .applicationName = "systemsettings",
        .keyboardShortcutsRoles = {},
        .keyboardShortcutsLabels = {},
        // The Shortcuts page ("Shortcuts — System Settings").
        .listWindowNames = {"shortcuts", "kurzbefehle", "accesosrápidos", "raccourcis", "scorciatoie", "atalhos"},
        .sectionChosenByWindowName = false,
        .holderSections = kdeComponents,
        .shortcutRoles = {AccessibilityRole::checkBox, AccessibilityRole::button},
        // "Apply".
        .doneWords = {"apply", "anwenden", "aplicar", "appliquer", "applica"},
    };
    return vocabulary;
}

// GNOME is tested first, so a value naming both desktops gives the GNOME table whatever their
// order.
const ShortcutSettingsVocabulary* ShortcutSettingsVocabulary::forDesktop(std::string_view currentDesktop) {
    if (namesDesktop(currentDesktop, "gnome")) {
        return &gnome();
    }
    if (namesDesktop(currentDesktop, "kde")) {
        return &kde();
    }
    return nullptr;
}

const std::vector<std::string>& ctrlSpaceLabels() {
    static const std::vector<std::string> labels{"ctrl+space",  "strg+leertaste", "ctrl+espacio",
                                                 "ctrl+espace", "ctrl+spazio",    "ctrl+espaço"};
    return labels;
}

// A combination such as "alt+ctrl+space" contains "ctrl+space", so it takes these entries to tell
// it from the plain one. The trailing plus keeps a word that merely contains "alt" from counting
// as a modifier.
const std::vector<std::string>& otherModifierLabels() {
    static const std::vector<std::string> labels{"alt+",    "shift+", "umschalt+", "mayús+", "maj+",
                                                 "maiusc+", "super+", "meta+",     "méta+",  "hyper+"};
    return labels;
}

} // namespace kestrovane
