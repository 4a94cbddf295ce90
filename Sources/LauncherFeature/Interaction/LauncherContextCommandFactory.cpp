/*
 * Describes each fixed command as one flat row of values, which make spreads over the identity,
 * presentation, search and execution parts of a LauncherCommand. Each accessor keeps its command
 * in a function-local static, so the row is evaluated on the first call and later calls copy the
 * finished object.
 */
#include "LauncherFeature/Interaction/LauncherContextCommandFactory.hpp"

#include "KestrovaneCommandKit/LauncherBuiltInCommandIconCatalog.hpp"

namespace kestrovane::LauncherContextCommandFactory {

namespace {

// Filled by position from the brace lists below, so the field order is part of the contract.
// Title, subtitle and accessory text are all strings, and swapping two of them would still
// compile.
struct ContextCommand {
    std::string id;
    CommandCategory category;
    std::string title;
    std::string subtitle;
    LauncherCommandIcon icon;
    std::string accessoryText;
    LauncherCommandContent content;
    std::vector<std::string> keywords;
    std::int64_t priority;
    CommandAction action;
};

// Takes the row by value so that its members can be moved out. The id is copied because the
// identity uses it twice, and a move would leave one use empty. The other strings are each moved
// once from their own member, so the order in which the arguments are evaluated does not matter.
LauncherCommand make(ContextCommand fixed) {
    return LauncherCommand(LauncherCommandIdentity(fixed.id, fixed.category, std::nullopt, std::nullopt, fixed.id,
                                                   LauncherCommandUsageTrackingPolicy::eligible),
                           LauncherCommandPresentation{.title = std::move(fixed.title),
                                                       .subtitle = std::move(fixed.subtitle),
                                                       .icon = std::move(fixed.icon),
                                                       .accessory = {.text = std::move(fixed.accessoryText)}},
                           std::move(fixed.content), std::nullopt,
                           LauncherCommandSearchMetadata(std::move(fixed.keywords), fixed.priority),
                           LauncherCommandExecution{std::move(fixed.action), false});
}

} // namespace

LauncherCommand store() {
    // Being local, it is built when first asked for and not at program start, so reading the icon
    // catalog does not depend on the order in which globals of different source files are
    // initialised. The language also makes this first construction happen once when threads race
    // for it.
    static const LauncherCommand command = make({"store:context",
                                                 CommandCategory::extensions,
                                                 "Store",
                                                 "Extensions",
                                                 LauncherBuiltInCommandIconCatalog::store,
                                                 "Store",
                                                 LauncherCommandContent::Standard{},
                                                 {"store", "extensions"},
                                                 2,
                                                 CommandAction::OpenStore{}});
    return command;
}

LauncherCommand schedule() {
    // The keywords can carry words that neither title nor subtitle contains, such as "agenda"
    // here.
    static const LauncherCommand command = make({"schedule:context",
                                                 CommandCategory::system,
                                                 "My Schedule",
                                                 "Upcoming calendar events",
                                                 LauncherBuiltInCommandIconCatalog::schedule,
                                                 "Calendar",
                                                 LauncherCommandContent::Standard{},
                                                 {"schedule", "agenda", "calendar", "events", "upcoming"},
                                                 3,
                                                 CommandAction::OpenSchedule{}});
    return command;
}

LauncherCommand clipboardHistory() {
    // Unlike the other two, this command carries clipboard content in place of Standard. It is
    // default-constructed, so the command holds no copied text of its own. The keywords include
    // the Spanish word for clipboard next to the English ones.
    static const LauncherCommand command = make({"clipboard:context",
                                                 CommandCategory::clipboard,
                                                 "Clipboard History",
                                                 "Recently copied text",
                                                 LauncherBuiltInCommandIconCatalog::clipboardHistory,
                                                 "Clipboard",
                                                 LauncherClipboardContent{},
                                                 {"clipboard", "history", "copy", "paste", "portapapeles"},
                                                 4,
                                                 CommandAction::OpenClipboardHistory{}});
    return command;
}

} // namespace kestrovane::LauncherContextCommandFactory
