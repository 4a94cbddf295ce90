/*
 * Turns a stored shortcut into the text users read, and into and out of JSON. The text joins
 * modifier names, in the order of one fixed table, with a key name that LinuxKeyMapping supplies.
 */
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace kestrovane {

std::string KeyboardShortcutDescriptor::displayText() const {
    std::string text;
    // Each modifier brings its own "+", so a key without modifiers shows its bare name. Modifiers
    // 0x300 with key code 9 give "Ctrl+", "Shift+", then "V".
    for (const auto& symbol : modifierSymbols(modifiers)) {
        text += symbol;
        text += '+';
    }
    return text + keyName(keyCode);
}

std::vector<std::string> KeyboardShortcutDescriptor::modifierSymbols(std::uint32_t modifiers) {
    static constexpr std::array<std::pair<std::uint32_t, const char*>, 4> names = {{
        {commandModifier, "Ctrl"},
        {optionModifier, "Alt"},
        {shiftModifier, "Shift"},
        {controlModifier, "Super"},
    }};
    std::vector<std::string> symbols;
    for (const auto& [bit, name] : names) {
        if ((modifiers & bit) != 0) {
            symbols.emplace_back(name);
        }
    }
    return symbols;
}

std::string KeyboardShortcutDescriptor::keyName(std::uint32_t keyCode) {
    if (auto name = LinuxKeyMapping::keyName(keyCode)) {
        return std::move(*name);
    }
    return "Key " + std::to_string(keyCode);
}

void to_json(nlohmann::json& json, const KeyboardShortcutDescriptor& descriptor) {
    json = nlohmann::json::object();
    json["keyCode"] = descriptor.keyCode;
    json["modifiers"] = descriptor.modifiers;
}

void from_json(const nlohmann::json& json, KeyboardShortcutDescriptor& descriptor) {
    // Both members are decoded before the assignment, so a throw leaves `descriptor` as it was.
    descriptor = KeyboardShortcutDescriptor{
        decoding::uint32(decoding::requiredMember(json, "keyCode"), "keyCode"),
        decoding::uint32(decoding::requiredMember(json, "modifiers"), "modifiers"),
    };
}

} // namespace kestrovane
