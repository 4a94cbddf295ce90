/*
 * Checks a shortcut made of a key code and modifier bits in the forms it takes: display text,
 * hash, JSON, and X11 keysym with modifier mask. Key codes stand for keys, not typed characters,
 * and keys with no code of their own are held as a keysym joined with keysymKeyCodeBit. The X11
 * mapping is tested in both directions, because a shortcut turned into a key must come back as the
 * same shortcut. Inside the launcher a separate step swaps one key combination before it is shown
 * or matched.
 */
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

using namespace kestrovane;

namespace {
// These names differ from the Linux keys they stand for: command reads as Ctrl, option as Alt and
// control as Super. The expected texts and X11 masks below follow that mapping, so {53, control}
// shows "Super+Esc" and not "Ctrl+Esc".
constexpr std::uint32_t command = KeyboardShortcutDescriptor::commandModifier;
constexpr std::uint32_t shift = KeyboardShortcutDescriptor::shiftModifier;
constexpr std::uint32_t option = KeyboardShortcutDescriptor::optionModifier;
constexpr std::uint32_t control = KeyboardShortcutDescriptor::controlModifier;
} // namespace

TEST(KeyboardShortcutDescriptorTests, DisplayTextNamesLinuxModifiersInFixedOrderThenTheKey) {
    struct Case {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        std::string expected;
    };
    // The output order is Ctrl, Alt, Shift, Super, whatever order the bits are combined in. With
    // no modifiers the key name stands alone, without a leading plus sign.
    const std::vector<Case> cases = {
        {49, command, "Ctrl+Space"},
        {0, control | option | shift | command, "Ctrl+Alt+Shift+Super+A"},
        {0, shift | control | command | option, "Ctrl+Alt+Shift+Super+A"},
        {36, 0, "Return"},
        {96, 0, "F5"},
        {118, option, "Alt+F4"},
        {0x0A, command, "Ctrl+Key 10"},                     // the ISO section key stands for no key of its own here
        {9, command | shift | 0x400 | 0x1, "Ctrl+Shift+V"}, // other bits are ignored
        {11, 0, "B"},
        {29, 0, "0"},
        {18, 0, "1"},
        {51, option, "Alt+Backspace"},
        {117, 0, "Delete"},
        {53, control, "Super+Esc"},
        {123, 0, "\u2190"},
        {126, 0, "\u2191"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ((KeyboardShortcutDescriptor{item.keyCode, item.modifiers}.displayText()), item.expected)
            << item.keyCode << " " << item.modifiers;
    }
}

TEST(KeyboardShortcutDescriptorTests, EveryKeyAShortcutCanHoldHasANameOfItsOwn) {
    std::vector<std::uint32_t> codes;
    for (std::uint32_t code = 0; code < 256; ++code) {
        codes.push_back(code);
    }
    // These keys have no code in the 0 to 255 range, so their X11 keysym is carried in the key
    // code itself, marked by keysymKeyCodeBit.
    for (const std::uint32_t keysym : {0xFF61U, 0xFF13U, 0xFF14U, 0xFF67U, 0xF6U}) {
        codes.push_back(LinuxKeyMapping::keysymKeyCodeBit | keysym);
    }
    std::unordered_map<std::string, std::uint32_t> named;
    for (const auto code : codes) {
        const auto name = KeyboardShortcutDescriptor::keyName(code);
        // Codes without a keysym get the fallback name and skip the uniqueness check. The two
        // functions must agree here: a code gets a real name exactly when it maps to a keysym.
        if (!LinuxKeyMapping::keysymForKeyCode(code)) {
            EXPECT_EQ(name, "Key " + std::to_string(code)) << "a code that stands for no key";
            continue;
        }
        EXPECT_FALSE(name.starts_with("Key ")) << code << " reads " << name;
        // emplace keeps the first entry on a clash, so earlier points at the code that already
        // took the name and the message can show both codes. A shared name would make two
        // different shortcuts look the same to the user.
        const auto [earlier, isNew] = named.emplace(name, code);
        EXPECT_TRUE(isNew) << name << " names both " << earlier->second << " and " << code;
    }
    struct Case {
        std::uint32_t keyCode;
        std::string name;
    };
    const std::vector<Case> cases = {
        {0x7A, "F1"},
        {0x76, "F4"},
        {0x5A, "F20"},
        {0x73, "Home"},
        {0x77, "End"},
        {0x74, "Page Up"},
        {0x79, "Page Down"},
        {0x72, "Insert"},
        {0x45, "Keypad +"},
        {0x52, "Keypad 0"},
        {0x4C, "Keypad Enter"},
        {0x18, "="},
        {0x2A, "\\"},
        {LinuxKeyMapping::keysymKeyCodeBit | 0xFF61, "Print"},
        {LinuxKeyMapping::keysymKeyCodeBit | 0xFF14, "Scroll Lock"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(KeyboardShortcutDescriptor::keyName(item.keyCode), item.name) << item.keyCode;
    }
}

TEST(KeyboardShortcutDescriptorTests, EqualityAndHashingUseBothFields) {
    const KeyboardShortcutDescriptor a{9, command | shift};
    EXPECT_EQ(a, (KeyboardShortcutDescriptor{9, command | shift}));
    EXPECT_NE(a, (KeyboardShortcutDescriptor{9, command}));
    EXPECT_NE(a, (KeyboardShortcutDescriptor{8, command | shift}));
    const std::hash<KeyboardShortcutDescriptor> hash;
    EXPECT_EQ(hash(a), hash(KeyboardShortcutDescriptor{9, command | shift}));
    // Swapping the two fields must change the hash, so combining them with a plain sum or XOR
    // would fail here.
    EXPECT_NE(hash(KeyboardShortcutDescriptor{1, 2}), hash(KeyboardShortcutDescriptor{2, 1}));
}

TEST(KeyboardShortcutDescriptorTests, EncodesKeyCodeThenModifiersAndRoundTrips) {
    const KeyboardShortcutDescriptor descriptor{49, command | option};
    // nlohmann::json sorts its keys, so keyCode comes before modifiers already in the inner
    // conversion, and ordered_json then keeps that order. The value 2304 is 256 + 2048, the two
    // modifier bits together.
    const nlohmann::ordered_json ordered = nlohmann::json(descriptor);
    EXPECT_EQ(ordered.dump(), R"({"keyCode":49,"modifiers":2304})");
    EXPECT_EQ(nlohmann::json(descriptor).get<KeyboardShortcutDescriptor>(), descriptor);
    // Both fields use the full unsigned 32-bit range, so a trip through a signed 32-bit integer
    // would lose these values.
    const KeyboardShortcutDescriptor largest{0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_EQ(nlohmann::json(largest).get<KeyboardShortcutDescriptor>(), largest);
}

TEST(KeyboardShortcutDescriptorTests, DecodingIgnoresOtherKeysAndRejectsMissingOrMistypedMembers) {
    EXPECT_EQ(nlohmann::json::parse(R"({"modifiers":256,"keyCode":49,"extra":"x"})").get<KeyboardShortcutDescriptor>(),
              (KeyboardShortcutDescriptor{49, 256}));
    struct Case {
        const char* json;
        JsonDecodingError::Kind kind;
    };
    // An absent member is keyNotFound, while one that is present but null is a typeMismatch.
    // 4294967296 is one more than the largest 32-bit value, so it is refused instead of wrapping
    // round to 0.
    const std::vector<Case> cases = {
        {R"({"keyCode":49})", JsonDecodingError::Kind::keyNotFound},
        {R"({"modifiers":256})", JsonDecodingError::Kind::keyNotFound},
        {R"({"keyCode":-1,"modifiers":0})", JsonDecodingError::Kind::typeMismatch},
        {R"({"keyCode":4294967296,"modifiers":0})", JsonDecodingError::Kind::typeMismatch},
        {R"({"keyCode":1.5,"modifiers":0})", JsonDecodingError::Kind::typeMismatch},
        {R"({"keyCode":"49","modifiers":0})", JsonDecodingError::Kind::typeMismatch},
        {R"({"keyCode":null,"modifiers":0})", JsonDecodingError::Kind::typeMismatch},
        {R"([49,256])", JsonDecodingError::Kind::typeMismatch},
    };
    for (const auto& item : cases) {
        // Getting past the decode is itself a failure. Any other exception type is not caught here
        // and ends the test as failed.
        try {
            (void)nlohmann::json::parse(item.json).get<KeyboardShortcutDescriptor>();
            ADD_FAILURE() << item.json << " decoded";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), item.kind) << item.json << ": " << error.what();
        }
    }
}

TEST(LinuxKeyMappingTests, MapsDescriptorsToX11KeysAndBack) {
    using namespace LinuxKeyMapping;
    struct Case {
        KeyboardShortcutDescriptor descriptor;
        X11Key key;
    };
    // Shift goes into the mask and never into the keysym: command, shift and key code 9 give 'v'
    // with two mask bits, not 'V'.
    const std::vector<Case> cases = {
        {{49, command}, {' ', controlMask}},
        {{9, command | shift}, {'v', static_cast<std::uint16_t>(controlMask | shiftMask)}},
        {{0, option | control}, {'a', static_cast<std::uint16_t>(mod1Mask | mod4Mask)}},
        {{51, 0}, {0xFF08, 0}},
        {{117, 0}, {0xFFFF, 0}},
        {{96, command}, {0xFFC2, controlMask}}, // F5
        {{0x5C, 0}, {0xFFB9, 0}},               // keypad 9
        {{0x2C, shift}, {'/', shiftMask}},
        {{keysymKeyCodeBit | 0xFF61, control}, {0xFF61, mod4Mask}},    // Print, which a Mac has none of
        {{keysymKeyCodeBit | 0xFF13, command}, {0xFF13, controlMask}}, // Pause
    };
    for (const auto& item : cases) {
        EXPECT_EQ(x11Key(item.descriptor), item.key) << item.descriptor.displayText();
        EXPECT_EQ(descriptor(item.key), item.descriptor) << item.descriptor.displayText();
    }
    EXPECT_EQ(x11Key({0x0A, command}), std::nullopt); // the ISO section key has no fixed keysym
    EXPECT_EQ(descriptor({0x1008FF11, 0}), std::nullopt);
}

TEST(LinuxKeyMappingTests, InsideTheLauncherCommandDeleteIsPressedAsShiftDelete) {
    using namespace LinuxKeyMapping;
    const KeyboardShortcutDescriptor commandDelete{51, command};
    const KeyboardShortcutDescriptor shiftDelete{117, shift};
    // In the launcher Ctrl+Backspace already edits text, so the shortcut stored as command with
    // key 51 is pressed as Shift with key 117 instead. launcherPressedKey goes from the stored
    // shortcut to the pressed key, and launcherShortcut goes back.
    EXPECT_EQ(launcherPressedKey(commandDelete), shiftDelete);
    EXPECT_EQ(launcherPressedKey(shiftDelete).displayText(), "Shift+Delete");
    struct Case {
        KeyboardShortcutDescriptor pressed;
        std::optional<KeyboardShortcutDescriptor> shortcut;
    };
    // None means the press belongs to text editing and must not run a shortcut. The match is on
    // the exact modifiers, so adding Shift to command and key 51 passes through unchanged.
    const std::vector<Case> cases = {
        {shiftDelete, commandDelete},
        {commandDelete, std::nullopt},  // Ctrl+Backspace deletes the previous word
        {{117, command}, std::nullopt}, // Ctrl+Delete deletes the next word
        {{51, option}, KeyboardShortcutDescriptor{51, option}},
        {{51, command | shift}, KeyboardShortcutDescriptor{51, command | shift}},
        {{40, command}, KeyboardShortcutDescriptor{40, command}},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(launcherShortcut(item.pressed), item.shortcut) << item.pressed.displayText();
    }
    // Global hot keys keep the plain mapping.
    EXPECT_EQ(x11Key(commandDelete), (X11Key{0xFF08, controlMask}));
}

TEST(LinuxKeyMappingTests, ReverseLookupAcceptsWhatKeyEventsReportAndDropsLockBits) {
    using namespace LinuxKeyMapping;
    // With Shift held an event reports the capital letter, which must find the same key code as
    // 'v'.
    EXPECT_EQ(keyCodeForKeysym('V'), 9U);
    EXPECT_EQ(keyCodeForKeysym(0xFE20), 48U); // Shift+Tab reports ISO_Left_Tab
    // Caps Lock and Num Lock arrive as modifier bits as well. If they were kept, a shortcut would
    // stop matching whenever a lock is on.
    EXPECT_EQ(descriptorModifiers(lockMask | mod2Mask | controlMask), KeyboardShortcutDescriptor::commandModifier);
    EXPECT_EQ(x11Modifiers(0x400 | KeyboardShortcutDescriptor::shiftModifier), shiftMask);
}

TEST(LinuxKeyMappingTests, CharacterKeysOutsideTheTableMapBothWaysAndReadAsTheirCapital) {
    using namespace LinuxKeyMapping;
    struct Case {
        std::uint32_t reported; // what a key event may report
        std::uint32_t keysym;   // the key, unshifted
        std::string shown;
    };
    // A Unicode keysym is 0x01000000 plus the code point. For Latin-1 letters it is reduced to the
    // short form, so 0x010000e9 becomes 0xe9. Outside Latin-1 the prefix stays and only the case
    // is folded, so 0x01000152 becomes 0x01000153.
    const std::vector<Case> cases = {
        {0xf6, 0xf6, "Ctrl+\u00d6"},             // German o umlaut
        {0xd6, 0xf6, "Ctrl+\u00d6"},             // the same key with Shift
        {0xdf, 0xdf, "Ctrl+SS"},                 // sharp s has no one-letter capital
        {0x010000e9, 0xe9, "Ctrl+\u00c9"},       // a Latin-1 letter sent as a Unicode keysym
        {0x01000152, 0x01000153, "Ctrl+\u0152"}, // oe ligature
        {'!', '!', "Ctrl+!"},
    };
    for (const auto& c : cases) {
        const auto code = keyCodeForKeysym(c.reported);
        ASSERT_TRUE(code) << c.shown;
        EXPECT_EQ(*code, keysymKeyCodeBit | c.keysym) << c.shown;
        EXPECT_EQ(keysymForKeyCode(*code), c.keysym) << c.shown;
        const KeyboardShortcutDescriptor shortcut{*code, KeyboardShortcutDescriptor::commandModifier};
        EXPECT_EQ(shortcut.displayText(), c.shown);
        const auto key = x11Key(shortcut);
        ASSERT_TRUE(key) << c.shown;
        EXPECT_EQ(descriptor(*key), shortcut) << c.shown;
    }
    // A code over a keysym that is not the key's own form, or that the table lists,
    // or that types no character, stands for no key.
    for (const std::uint32_t keysym : {0xd6U, static_cast<std::uint32_t>('a'), 0xff52U, 0x6c1U, 0x01000041U}) {
        EXPECT_EQ(keysymForKeyCode(keysymKeyCodeBit | keysym), std::nullopt) << keysym;
        EXPECT_EQ(KeyboardShortcutDescriptor::keyName(keysymKeyCodeBit | keysym),
                  "Key " + std::to_string(keysymKeyCodeBit | keysym));
    }
    EXPECT_EQ(keyCodeForKeysym(0x6c1), std::nullopt);
}
