#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconKind.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconPresentationContext.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Results/AnswerCardKind.hpp"

#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrovane {

// The row values that follow from a command alone (its icon and card), kept from one
// snapshot to the next while the command stays the same. Building them is most of a
// new snapshot's cost, and handing out the very same values lets the list model see
// at once that a row did not change. Main thread only.
class LauncherCommandListRowValueCache {
public:
    struct Values {
        QVariant icon;
        QVariant card;
        // Filled by the rows as they need them: unselected, then selected.
        std::array<QVariant, 2> accessories;
    };
    using Make = std::function<Values()>;

    // The values kept for `command`, or those `make` builds when it changed.
    [[nodiscard]] Values& values(const LauncherCommand& command, CommandIconPresentationContext context,
                                 const std::optional<AnswerCardKind>& card, const Make& make);
    // Forgets the commands the snapshot just made did not show.
    void finishSnapshot();

    // The icon values of `kinds`. Most rows of a list draw one of a few icons, and
    // building an icon's values costs more than finding the same icon's again.
    [[nodiscard]] QVariant iconProperties(const CommandIconKinds& kinds);

private:
    struct Entry {
        LauncherCommand command;
        CommandIconPresentationContext context;
        std::optional<AnswerCardKind> card;
        Values values;
    };

    std::unordered_map<std::string, Entry> previous_;
    std::unordered_map<std::string, Entry> current_;
    // The icons met most recently first.
    std::vector<std::pair<CommandIconKinds, QVariant>> icons_;
};

} // namespace kestrovane
