#pragma once

#include "KestrovaneCommandKit/EnumNames.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kestrovane {

// The shortcut of a palette action, matched against key presses while the
// launcher is open. Modifiers keep the command/option/control names of the stored
// and imported forms; what the user reads names the keys of this desktop
// (command is Ctrl, option Alt, control Super).
struct LauncherKeyboardShortcut {
    enum class Modifier {
        command,
        shift,
        option,
        control,
    };

    struct Key {
        // A typed character: one grapheme cluster, lower-case when it has case, in NFC.
        struct Character {
            std::string text{};
            bool operator==(const Character&) const = default;
        };
        enum class Named {
            returnKey,
            enter,
            deleteBackward,
            deleteForward,
            tab,
            arrowUp,
            arrowDown,
            arrowLeft,
            arrowRight,
            pageUp,
            pageDown,
            home,
            end,
            space,
            escape,
        };

        std::variant<Character, Named> value;

        Key(Character character) : value(std::move(character)) {}
        Key(Named named) : value(named) {}

        // The key cap's text: the character upper-cased, or the key's name.
        [[nodiscard]] std::string label() const;

        bool operator==(const Key&) const = default;
    };

    std::set<Modifier> modifiers{};
    Key key;
    // The same modifiers in the order they were written, each once.
    std::vector<Modifier> orderedModifiers{};

    // Repeated modifiers count once, at their first position. Never fails.
    LauncherKeyboardShortcut(std::span<const Modifier> modifiers, Key key);
    LauncherKeyboardShortcut(std::initializer_list<Modifier> modifiers, Key key)
        : LauncherKeyboardShortcut(std::span<const Modifier>(modifiers.begin(), modifiers.size()), std::move(key)) {}

    // A key name ("Return", "Page Up", "esc", "k"): trimmed, lower-cased and
    // stripped of inner spaces, then a known name or a single character.
    [[nodiscard]] static std::optional<Key> parseKey(std::string_view name);

    // Modifier names and a key name, as imported extensions declare shortcuts.
    // None when a name is not a modifier word or the key does not parse.
    [[nodiscard]] static std::optional<LauncherKeyboardShortcut> fromNames(std::span<const std::string> modifierNames,
                                                                           std::string_view keyName);

    // A written shortcut: modifier words then a key name, separated by white space
    // ("Shift Cmd C", "Return"), or by "+" when the text has no white space
    // ("cmd+shift+k"). None when a word is not a modifier or the key does not parse.
    [[nodiscard]] static std::optional<LauncherKeyboardShortcut> parse(std::string_view text);

    // The shortcuts written in the program's own source, checked while it compiles.
    class Literal {
    public:
        consteval Literal(const char* text) : text_(text) {
            if (!isValidLiteral(text_)) {
                throw "not a keyboard shortcut"; // stops the build at the bad literal
            }
        }
        [[nodiscard]] constexpr std::string_view text() const { return text_; }

    private:
        std::string_view text_;
    };
    // The shortcut of a literal; the compiler has already checked that it parses.
    LauncherKeyboardShortcut(Literal literal);

    // The shortcut as it is pressed on this desktop: itself, unless the Linux key
    // mapping moves it off a key text fields use ("Cmd Delete" is Shift+Delete).
    [[nodiscard]] LauncherKeyboardShortcut pressedForm() const;
    // What a key pressed in the launcher stands for: the shortcut moved onto it, else
    // the key itself; none for the keys the search field keeps for editing words.
    [[nodiscard]] static std::optional<LauncherKeyboardShortcut> fromPressed(const LauncherKeyboardShortcut& pressed);

    // The key-cap labels of the pressed form: the modifiers in this desktop's order
    // (Ctrl, Alt, Shift, Super), then the key's label.
    [[nodiscard]] std::vector<std::string> labels() const;
    // The labels joined with single spaces, as the palette's search text uses them.
    [[nodiscard]] std::string displayText() const;

    // The written order takes no part: "Shift Cmd C" equals "Cmd Shift C".
    bool operator==(const LauncherKeyboardShortcut& other) const {
        return modifiers == other.modifiers && key == other.key;
    }

    // The modifier words both parsers accept, already lower-case.
    static constexpr std::array<std::pair<std::string_view, Modifier>, 9> modifierWords = {{
        {"cmd", Modifier::command},
        {"command", Modifier::command},
        {"windows", Modifier::command},
        {"shift", Modifier::shift},
        {"opt", Modifier::option},
        {"option", Modifier::option},
        {"alt", Modifier::option},
        {"ctrl", Modifier::control},
        {"control", Modifier::control},
    }};
    // The key names parseKey knows, lower-case and without spaces.
    static constexpr std::array<std::pair<std::string_view, Key::Named>, 23> keyNames = {{
        {"return", Key::Named::returnKey},
        {"enter", Key::Named::enter},
        {"delete", Key::Named::deleteBackward},
        {"backspace", Key::Named::deleteBackward},
        {"deleteforward", Key::Named::deleteForward},
        {"forwarddelete", Key::Named::deleteForward},
        {"tab", Key::Named::tab},
        {"up", Key::Named::arrowUp},
        {"arrowup", Key::Named::arrowUp},
        {"down", Key::Named::arrowDown},
        {"arrowdown", Key::Named::arrowDown},
        {"left", Key::Named::arrowLeft},
        {"arrowleft", Key::Named::arrowLeft},
        {"right", Key::Named::arrowRight},
        {"arrowright", Key::Named::arrowRight},
        {"pageup", Key::Named::pageUp},
        {"pagedown", Key::Named::pageDown},
        {"home", Key::Named::home},
        {"end", Key::Named::end},
        {"space", Key::Named::space},
        {"spacebar", Key::Named::space},
        {"escape", Key::Named::escape},
        {"esc", Key::Named::escape},
    }};

    // Whether a literal parses. Literals are ASCII; the parser's Unicode steps
    // reduce to their ASCII forms here.
    static constexpr bool isValidLiteral(std::string_view text);
};

template <> struct EnumCases<LauncherKeyboardShortcut::Modifier> {
    static constexpr std::array all = {
        LauncherKeyboardShortcut::Modifier::command, LauncherKeyboardShortcut::Modifier::shift,
        LauncherKeyboardShortcut::Modifier::option, LauncherKeyboardShortcut::Modifier::control};
};

// "command", "shift", "option", "control".
[[nodiscard]] std::string_view name(LauncherKeyboardShortcut::Modifier modifier);
// The key cap of a modifier on this desktop: "Ctrl", "Shift", "Alt", "Super".
[[nodiscard]] std::string_view label(LauncherKeyboardShortcut::Modifier modifier);

constexpr bool LauncherKeyboardShortcut::isValidLiteral(std::string_view text) {
    constexpr auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    constexpr auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    constexpr auto equalsLowered = [lower](std::string_view word, std::string_view known) {
        if (word.size() != known.size()) {
            return false;
        }
        for (std::size_t index = 0; index < word.size(); ++index) {
            if (lower(word[index]) != known[index]) {
                return false;
            }
        }
        return true;
    };
    constexpr auto isModifierWord = [equalsLowered](std::string_view word) {
        for (const auto& [known, modifier] : modifierWords) {
            if (equalsLowered(word, known)) {
                return true;
            }
        }
        return false;
    };
    constexpr auto isKeyWord = [equalsLowered](std::string_view word) {
        for (const auto& [known, named] : keyNames) {
            if (equalsLowered(word, known)) {
                return true;
            }
        }
        return word.size() == 1;
    };

    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false; // literals are ASCII
        }
    }
    std::array<std::string_view, 8> words{};
    std::size_t count = 0;
    for (std::size_t start = 0; start < text.size();) {
        if (isBlank(text[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && !isBlank(text[end])) {
            ++end;
        }
        if (count == words.size()) {
            return false;
        }
        words[count++] = text.substr(start, end - start);
        start = end;
    }
    if (count < 2 && text.find('+') != std::string_view::npos) {
        count = 0;
        for (std::size_t start = 0; start <= text.size();) {
            const auto plus = std::min(text.find('+', start), text.size());
            auto piece = text.substr(start, plus - start);
            while (!piece.empty() && isBlank(piece.front())) {
                piece.remove_prefix(1);
            }
            while (!piece.empty() && isBlank(piece.back())) {
                piece.remove_suffix(1);
            }
            if (!piece.empty()) {
                if (count == words.size()) {
                    return false;
                }
                words[count++] = piece;
            }
            start = plus + 1;
        }
    }
    if (count == 0 || !isKeyWord(words[count - 1])) {
        return false;
    }
    for (std::size_t index = 0; index + 1 < count; ++index) {
        if (!isModifierWord(words[index])) {
            return false;
        }
    }
    return true;
}

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherKeyboardShortcut::Key)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherKeyboardShortcut)
