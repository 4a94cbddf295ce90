#pragma once

#include "LauncherFeature/Search/LauncherInlineAnswerSources.hpp"

namespace kestrovane {

// A stand-in for the parcel-tracking feature until it is built: no query asks
// for it, so it answers nothing and never changes.
class AbsentTrackingAnswers final : public LauncherTrackingAnswers {
public:
    void setOnCommandsChange(std::function<void(bool)>) override {}
    void refreshSavedPackages(bool) override {}
    bool reloadSavedPackages(bool) override { return false; }
    void setActiveQuery(const std::string&, bool) override {}
    [[nodiscard]] std::optional<LauncherCommand> command(const std::string&) const override { return std::nullopt; }
    [[nodiscard]] std::vector<LauncherCommand> savedCommands() const override { return {}; }
    void cancelAll() override {}
};

} // namespace kestrovane
