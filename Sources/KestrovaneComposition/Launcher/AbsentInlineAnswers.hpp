#pragma once

#include "LauncherFeature/Search/LauncherInlineAnswerSources.hpp"

namespace kestrovane {

// Stand-ins for the weather and parcel-tracking features until they are built:
// no query asks for them, so they answer nothing and never change.

class AbsentWeatherAnswers final : public LauncherWeatherAnswers {
public:
    void setOnCommandsChange(std::function<void(bool)>) override {}
    void setActiveQuery(const std::string&) override {}
    [[nodiscard]] std::optional<LauncherCommand> command(const std::string&) const override { return std::nullopt; }
    void cancelAll() override {}
};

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
