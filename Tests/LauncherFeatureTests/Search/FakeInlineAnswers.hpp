#pragma once

#include "LauncherFeature/Search/LauncherInlineAnswerSources.hpp"

#include <map>
#include <string>
#include <vector>

namespace kestrovane::searchtests {

// Feature fakes that log what the coordinator asked of them, in one shared log.
struct InlineAnswerLog {
    std::vector<std::string> calls;
};

class FakeTranslationAnswers final : public LauncherTranslationAnswers {
public:
    explicit FakeTranslationAnswers(InlineAnswerLog& log) : log_(log) {}

    void setOnCommandsChange(std::function<void(bool)> handler) override { onChange = std::move(handler); }
    void setActiveQuery(const std::string& query, bool isRootList) override;
    [[nodiscard]] std::optional<LauncherCommand> command(const std::string& query) const override;
    void cancelAll() override { log_.calls.push_back("translation.cancelAll"); }

    std::map<std::string, LauncherCommand> answers;
    std::function<void(bool)> onChange;

private:
    InlineAnswerLog& log_;
};

class FakeWeatherAnswers final : public LauncherWeatherAnswers {
public:
    explicit FakeWeatherAnswers(InlineAnswerLog& log) : log_(log) {}

    void setOnCommandsChange(std::function<void(bool)> handler) override { onChange = std::move(handler); }
    void setActiveQuery(const std::string& query, bool) override { log_.calls.push_back("weather.active " + query); }
    [[nodiscard]] std::optional<LauncherCommand> command(const std::string& query) const override;
    void cancelAll() override { log_.calls.push_back("weather.cancelAll"); }

    std::map<std::string, LauncherCommand> answers;
    std::function<void(bool)> onChange;

private:
    InlineAnswerLog& log_;
};

class FakeTrackingAnswers final : public LauncherTrackingAnswers {
public:
    explicit FakeTrackingAnswers(InlineAnswerLog& log) : log_(log) {}

    void setOnCommandsChange(std::function<void(bool)> handler) override { onChange = std::move(handler); }
    void refreshSavedPackages(bool isRootList) override;
    bool reloadSavedPackages(bool isRootList) override;
    void setActiveQuery(const std::string& query, bool isRootList) override;
    [[nodiscard]] std::optional<LauncherCommand> command(const std::string& query) const override;
    [[nodiscard]] std::vector<LauncherCommand> savedCommands() const override { return saved; }
    void cancelAll() override { log_.calls.push_back("tracking.cancelAll"); }
    // The flows are tested against the real coordinator; nothing is saved here.
    [[nodiscard]] std::optional<TrackingQuery> requestForTrackingNumber(std::string_view) const override { return {}; }
    [[nodiscard]] std::optional<SavedTrackingPackage> savedPackageByID(std::string_view) const override { return {}; }
    [[nodiscard]] std::optional<SavedTrackingPackage> packageForTrackingNumber(std::string_view) const override {
        return {};
    }
    [[nodiscard]] std::optional<LauncherCommand> packageCommand(const SavedTrackingPackage&) const override {
        return {};
    }
    [[nodiscard]] std::optional<SavedTrackingChange> save(std::string_view,
                                                          const std::optional<std::string>&) override {
        return {};
    }
    [[nodiscard]] SavedTrackingChange rename(std::string_view, std::string_view) override {
        return SavedTrackingFailure::noSuchPackage;
    }
    std::optional<SavedTrackingFailure> remove(std::string_view) override { return {}; }

    std::map<std::string, LauncherCommand> answers;
    std::vector<LauncherCommand> saved;
    bool savedChanged = false;
    std::function<void(bool)> onChange;

private:
    InlineAnswerLog& log_;
};

} // namespace kestrovane::searchtests
