#pragma once

#include "KestrovaneColor/ColorInterpretation.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/LauncherAnswerContent.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// A clipboard-history entry: its preview, and the colour or file it holds.
struct LauncherClipboardContent {
    std::optional<CommandDetailDocument> detail{};
    std::optional<ColorInterpretation> color{};
    std::optional<std::string> filePath{}; // a file, or an image stored on disk

    bool operator==(const LauncherClipboardContent&) const = default;
};

// What a command carries besides its row. A case that carries one record is that
// record itself (`ColorInterpretation` is the color case); `Standard` and `File`
// are the cases named so.
struct LauncherCommandContent {
    struct Standard {
        bool operator==(const Standard&) const = default;
    };
    struct File {
        std::string path{};
        bool operator==(const File&) const = default;
    };

    // The cases in declaration order.
    using Value = std::variant<Standard, CommandDetailDocument, LauncherTranslationContent, ColorInterpretation,
                               LauncherWeatherContent, LauncherTrackingContent, File, LauncherClipboardContent>;

    Value value;

    LauncherCommandContent() = default;
    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherCommandContent>)LauncherCommandContent(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    // Readers that see through a clipboard entry, so an entry holding a colour or
    // a file reads like a colour answer or a file result. Null when absent.
    [[nodiscard]] const CommandDetailDocument* detailDocument() const;
    [[nodiscard]] const LauncherTranslationContent* translationContent() const;
    [[nodiscard]] const ColorInterpretation* colorInterpretation() const;
    [[nodiscard]] const LauncherWeatherContent* weatherContent() const;
    [[nodiscard]] const LauncherTrackingContent* trackingContent() const;
    [[nodiscard]] const std::string* filePath() const;

    bool operator==(const LauncherCommandContent&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherClipboardContent)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommandContent)
