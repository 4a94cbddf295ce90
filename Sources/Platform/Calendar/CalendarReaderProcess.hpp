#pragma once

#include "CalendarFeature/CalendarSource.hpp"
#include "KestrovaneShared/Processes/ProcessExecutor.hpp"
#include "Platform/Calendar/CalendarReaderProtocol.hpp"
#include "Platform/Calendar/CalendarStore.hpp"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The store read by the calendar reader, kestrovane-calendar-reader: a helper
// started for each call and ending with it, so that the store's libraries
// (Evolution Data Server, libical and everything they load) never map into the
// launcher. The reader is found where the program's modules live. A missing
// reader is logged once; one that fails, crashes, overruns its time or answers
// what cannot be read is logged each time; either way the call answers
// unavailable or empty. Why a calendar was not read in full is logged once per
// reason while the reason stays.
class CalendarReaderProcess final : public CalendarSource {
public:
    static constexpr const char* fileName = "kestrovane-calendar-reader";
    static constexpr std::chrono::seconds timeLimit{20};
    static constexpr std::size_t outputLimit = 64 * 1024 * 1024;

    CalendarReaderProcess(CalendarStore store, std::vector<std::filesystem::path> folders, ProcessExecutor executor);

    // Over the live executor, looking beside the program and under its installation prefix.
    [[nodiscard]] static std::shared_ptr<CalendarReaderProcess> live(CalendarStore store);

    [[nodiscard]] bool isAvailable() override;
    [[nodiscard]] std::vector<CalendarInfo> calendars() override;
    [[nodiscard]] std::vector<CalendarSourceEvent> events(CalendarEventWorking::Time from,
                                                          CalendarEventWorking::Time to,
                                                          const std::vector<CalendarInfo>& calendars) override;

private:
    // The reader's answer to `request`, decoded; none, logged, when there is none to read.
    template <typename Decode>
    [[nodiscard]] auto read(const CalendarReaderRequest& request, Decode decode)
        -> std::optional<decltype(decode(std::string_view()))>;
    [[nodiscard]] std::optional<std::string> answer(const CalendarReaderRequest& request);
    [[nodiscard]] std::optional<std::filesystem::path> reader();
    void logReadProblems(const std::vector<CalendarInfo>& calendars);

    const CalendarStore store_;
    const std::vector<std::filesystem::path> folders_;
    const ProcessExecutor executor_;
    std::atomic<bool> hasLoggedMissing_ = false;
    std::mutex loggedProblemsMutex_;
    // Each calendar's problem as last logged.
    std::map<std::string, std::string> loggedProblems_;
};

} // namespace kestrovane
