/*
 * Stands in for the desktop and its pasteboard in tests, so that nothing real is opened or copied.
 * The workspace writes requests into one list of text lines and answers from public fields that a
 * test sets beforehand. Opening, revealing and previewing hand back an opener whose end is
 * reported at once or held until the test releases it. The pasteboard keeps the last value of each
 * kind and counts the writes.
 */
#pragma once

#include "Platform/Pasteboard/DesktopPasteboard.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kestrovane::test {

// A desktop that records what it was asked and answers from its tables.
class RecordingWorkspace final : public DesktopWorkspace {
public:
    std::vector<std::string> calls;
    std::map<std::string, std::string> installed; // application id -> entry path
    bool opens = true;
    // How every opener it starts ends.
    std::optional<std::string> openerFailure;
    // Openers end at once unless they keep running: then they wait here until the
    // test ends them.
    bool openersKeepRunning = false;
    // Filled when a caller attaches its callback, not when the opener starts: an opener nobody
    // listens to never appears here.
    std::vector<StartedOpener::Ended> runningOpeners;

    StartedOpener open(const std::string& target) override {
        // Recorded before the check below, so a refused attempt is listed too.
        calls.push_back("open " + target);
        if (!opens) {
            throw DesktopWorkspaceError("Could not open " + target + ". The program \"xdg-open\" was not found.");
        }
        return opener();
    }
    // Ends the running openers, the oldest first, the way they end.
    void endOpeners(const std::optional<std::string>& failure) {
        // The list is emptied before the first callback runs, so a callback that starts another
        // opener adds to a fresh list and does not disturb this loop.
        for (auto& ended : std::exchange(runningOpeners, {})) {
            ended(failure);
        }
    }
    void launchApplication(const std::string& entry, const std::vector<std::string>& targets) override {
        std::string call = "launch " + entry;
        for (const auto& target : targets) {
            call += " " + target;
        }
        calls.push_back(call);
    }
    // A lookup leaves no line in `calls`; an unknown id gives nullopt.
    std::optional<std::string> applicationPath(const std::string& id) override {
        const auto found = installed.find(id);
        return found == installed.end() ? std::nullopt : std::optional(found->second);
    }
    bool activateRunningApplication(const std::string& id) override {
        calls.push_back("activate " + id);
        // No application counts as running, so a caller is told that nothing was activated.
        return false;
    }
    StartedOpener reveal(const std::string& path) override {
        calls.push_back("reveal " + path);
        if (!opens) {
            throw DesktopWorkspaceError("No file manager is installed to show this file.");
        }
        return opener();
    }
    StartedOpener preview(const std::string& path) override {
        calls.push_back("preview " + path);
        if (!opens) {
            throw DesktopWorkspaceError("Could not open " + path + ". The program \"xdg-open\" was not found.");
        }
        return opener();
    }
    void openTerminal(const std::string& line, const std::optional<std::string>& folder) override {
        calls.push_back("terminal " + line + " in " + folder.value_or("-"));
    }

private:
    // The failure is copied when the opener starts, while `openersKeepRunning` is read when a
    // callback is attached. The opener points back to this workspace, which must outlive it.
    StartedOpener opener() {
        return {[this, failure = openerFailure](StartedOpener::Ended ended) {
            if (openersKeepRunning) {
                runningOpeners.push_back(std::move(ended));
            } else {
                ended(failure);
            }
        }};
    }
};

class RecordingPasteboard final : public DesktopPasteboard {
public:
    std::optional<std::string> text;
    std::vector<std::uint8_t> image;
    std::vector<std::string> files;
    // Counts text, image and file writes together.
    int writes = 0;

    std::optional<std::string> readString() override { return text; }
    void writeString(const std::string& value) override {
        ++writes;
        text = value;
    }
    void writeImage(const std::vector<std::uint8_t>& png) override {
        ++writes;
        image = png;
    }
    void writeFiles(const std::vector<std::string>& paths) override {
        ++writes;
        files = paths;
    }
};

} // namespace kestrovane::test
