#pragma once

#include "TranslationFeature/TranslationValues.hpp"

#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

// Where the translation of a row stands.
struct LauncherTranslationSnapshotState {
    struct Translating {
        bool operator==(const Translating&) const = default;
    };
    struct Translated {
        bool operator==(const Translated&) const = default;
    };
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };

    // The cases in declaration order.
    using Value = std::variant<Translating, Translated, Failed>;

    Value value;

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherTranslationSnapshotState&) const = default;
};

// What a translation row shows.
struct LauncherTranslationSnapshot {
    std::string sourceText;
    std::string sourceLanguageName;
    std::string targetText;
    std::string targetLanguageName;
    LauncherTranslationSnapshotState state;

    bool operator==(const LauncherTranslationSnapshot&) const = default;
};

namespace LauncherTranslationSnapshotProjector {

// The row of a request in its state: "Translating..." while there is none or it
// runs, the message with "Detected Language" as source once it failed, the
// response once translated.
[[nodiscard]] LauncherTranslationSnapshot snapshot(const TranslationQuery& request,
                                                   const std::optional<TranslationCommandState>& state);

} // namespace LauncherTranslationSnapshotProjector

} // namespace kestrovane
