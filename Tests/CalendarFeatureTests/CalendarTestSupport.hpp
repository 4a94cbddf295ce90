/*
 * Shared helpers for the calendar tests: conversion between UTC date parts, time points and text,
 * and a calendar source held in memory. Tests fill the source's public vectors, hand it to the
 * code under test and read back which calendars were searched.
 */
#pragma once

#include "CalendarFeature/CalendarSource.hpp"

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace kestrovane::test {

using Time = CalendarEventWorking::Time;

// "2024-03-19T14:00:00Z" as a time.
inline Time utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm parts{};
    // The C structure counts years from 1900 and months from 0, so March 2024 is stored as 124 and
    // 2.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // Reads the parts as UTC; mktime would apply the time zone of the machine running the tests.
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

// Works in whole seconds, so two times that differ by a fraction of a second can give the same
// text.
inline std::string isoUTC(Time time) {
    const auto seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// A store held in memory that records which calendars each search covered.
class InMemoryCalendarSource final : public CalendarSource {
public:
    std::vector<CalendarInfo> storedCalendars;
    std::vector<CalendarSourceEvent> storedEvents;
    std::vector<std::vector<std::string>> searchedCalendarIDs;

    bool isAvailable() override { return !storedCalendars.empty(); }
    std::vector<CalendarInfo> calendars() override { return storedCalendars; }
    std::vector<CalendarSourceEvent> events(Time from, Time to, const std::vector<CalendarInfo>& calendars) override {
        std::vector<std::string> ids;
        for (const auto& calendar : calendars) {
            ids.push_back(calendar.id);
        }
        // Recorded even when the list is empty, so the number of entries equals the number of
        // searches.
        searchedCalendarIDs.push_back(ids);
        std::vector<CalendarSourceEvent> found;
        for (const auto& event : storedEvents) {
            // Keeps events that overlap the range, both ends included: one that ends exactly at
            // the start is found. The calendars passed in do not narrow the result.
            if (event.startDate <= to && event.endDate >= from) {
                found.push_back(event);
            }
        }
        return found;
    }
};

} // namespace kestrovane::test
