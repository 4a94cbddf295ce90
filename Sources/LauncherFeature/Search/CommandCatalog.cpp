#include "LauncherFeature/Search/CommandCatalog.hpp"

#include "KestrovaneShared/Text.hpp"
#include "LauncherFeature/Search/CommandSearchTable.hpp"

#include <algorithm>
#include <numeric>

namespace kestrovane {

std::shared_ptr<const CommandCatalog> CommandCatalog::make(std::vector<LauncherCommand> commands) {
    return std::make_shared<const CommandCatalog>(std::move(commands));
}

const std::shared_ptr<const CommandCatalog>& CommandCatalog::empty() {
    static const auto instance = make({});
    return instance;
}

CommandCatalog::CommandCatalog(std::vector<LauncherCommand> commands) : commands_(std::move(commands)) {}

CommandCatalog::~CommandCatalog() = default;

const std::vector<std::uint32_t>& CommandCatalog::titleOrder() const {
    std::call_once(titleOrderOnce_, [this] {
        std::vector<std::uint32_t> sorted(commands_.size());
        std::iota(sorted.begin(), sorted.end(), 0U);
        const auto title = [this](std::uint32_t index) -> const std::string& {
            return commands_[index].presentation().title;
        };
        std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t lhs, std::uint32_t rhs) {
            return text::localizedCaseInsensitiveCompare(title(lhs), title(rhs)) < 0;
        });
        titleOrder_.assign(commands_.size(), 0);
        for (std::size_t position = 1; position < sorted.size(); ++position) {
            const auto previous = sorted[position - 1];
            const auto current = sorted[position];
            const bool sameTitle = text::localizedCaseInsensitiveCompare(title(previous), title(current)) == 0;
            titleOrder_[current] = sameTitle ? titleOrder_[previous] : static_cast<std::uint32_t>(position);
        }
    });
    return titleOrder_;
}

const CommandSearchTable& CommandCatalog::searchTable() const {
    std::call_once(searchTableOnce_, [this] { searchTable_ = std::make_unique<const CommandSearchTable>(commands_); });
    return *searchTable_;
}

bool CommandCatalog::hasCountedUsageKey(std::string_view usageKey) const {
    std::call_once(usageKeysOnce_, [this] {
        for (const auto& command : commands_) {
            const auto& identity = command.identity();
            if (identity.category != CommandCategory::fileSearch &&
                identity.usageTrackingPolicy == LauncherCommandUsageTrackingPolicy::eligible) {
                countedUsageKeys_.insert(identity.usageKey);
            }
        }
    });
    return countedUsageKeys_.contains(usageKey);
}

} // namespace kestrovane
