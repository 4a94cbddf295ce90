/*
 * Builds launcher commands from calculator results in two stages. A `parts` overload for each kind
 * of answer fills in what differs, and command() sets those parts into the frame they share.
 * std::visit picks the overload, so a new kind of answer doesn't compile until it has one.
 */
#include "LauncherFeature/Calculator/LauncherCalculatorCommandMapper.hpp"

#include "CalculatorFeature/CalculatorResult.hpp"

namespace kestrovane::LauncherCalculatorCommandMapper {
namespace {

// Inline answers rank ahead of anything of equal score.
constexpr std::int64_t answerPriority = -1000;

// The parts in which the three kinds of answer differ.
struct AnswerParts {
    // Used twice in the identity, as its first and last argument.
    std::string id;
    std::string subtitle;
    std::string systemImage;
    // Set for colours only.
    std::optional<CommandIconTint> tint;
    std::string answer; // shown as the accessory and copied
    LauncherCommandContent content;
    std::vector<std::string> keywords;
};

AnswerParts parts(const CalculatorResult::Arithmetic& arithmetic) {
    // The id comes from the query, not the value, so two sums with equal results keep separate
    // ids, while queries that normalise alike share one.
    return {
        .id = "calculator:" + arithmetic.query.normalizedValue,
        .subtitle = "= " + arithmetic.value,
        .systemImage = "function",
        .tint = std::nullopt,
        .answer = arithmetic.value,
        .content = LauncherCommandContent::Standard{},
        .keywords = {"calculator", "math", "calculate", "arithmetic"},
    };
}

AnswerParts parts(const CalculatorResult::Temporal& temporal) {
    // Every kind except time gets the calendar symbol. CalculatorResultCard reads this name to
    // choose its caption and copy title.
    return {
        .id = "calculator:" + temporal.query.normalizedValue,
        .subtitle = temporal.result.subtitle,
        .systemImage = temporal.result.kind == CalculatorTemporalKind::time ? "clock" : "calendar",
        .tint = std::nullopt,
        .answer = temporal.result.value,
        .content = LauncherCommandContent::Standard{},
        .keywords = {"calculator", "date", "calendar", "today", "time"},
    };
}

AnswerParts parts(const CalculatorResult::Color& color) {
    const auto& interpretation = color.interpretation;
    // The added "color:" segment sets these ids apart from those of sums and dates. The keywords
    // include the colour's own name beside the fixed words.
    return {
        .id = "calculator:color:" + color.query.identifierSlug(),
        .subtitle = interpretation.displayNameIsApproximate ? "Nearest named color" : "Named color",
        .systemImage = "eyedropper.full",
        .tint = CommandIconTint::green,
        .answer = interpretation.canonicalHex,
        .content = interpretation,
        .keywords = {"calculator", "color", "hex", "rgb", "hsl", interpretation.displayName},
    };
}

} // namespace

LauncherCommand command(const CalculatorResult& result) {
    auto answer = std::visit([](const auto& answerCase) { return parts(answerCase); }, result.answer);
    // `id` and `answer` are copied because each is used twice; the subtitle, symbol, content and
    // keywords are moved, each used once. The moves touch separate members, so the order in which
    // the arguments are evaluated doesn't matter.
    return LauncherCommand(
        LauncherCommandIdentity(answer.id, CommandCategory::calculator, std::nullopt, std::nullopt, answer.id),
        LauncherCommandPresentation{
            .title = result.query().rawValue,
            .subtitle = std::move(answer.subtitle),
            .icon = {.systemImage = std::move(answer.systemImage), .tint = answer.tint},
            .accessory = {.text = answer.answer},
        },
        std::move(answer.content), std::nullopt,
        LauncherCommandSearchMetadata(std::move(answer.keywords), answerPriority),
        LauncherCommandExecution{CommandAction::CopyToClipboard{answer.answer}, true});
}

} // namespace kestrovane::LauncherCalculatorCommandMapper
