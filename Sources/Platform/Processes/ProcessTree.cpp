#include "Platform/Processes/ProcessTree.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kestrovane {
namespace {

constexpr auto checkInterval = std::chrono::milliseconds(10);

template <typename Number> bool parseNumber(std::string_view field, Number& value) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

std::optional<std::string> readSmallFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::string contents;
    char buffer[1024];
    ssize_t count = 0;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
        if (count > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
        }
    }
    close(descriptor);
    return count == 0 ? std::optional<std::string>(std::move(contents)) : std::nullopt;
}

std::vector<pid_t> listProcesses() {
    std::vector<pid_t> processes;
    DIR* directory = opendir("/proc");
    if (directory == nullptr) {
        return processes;
    }
    while (const dirent* entry = readdir(directory)) {
        pid_t process = 0;
        if (parseNumber(std::string_view(entry->d_name), process) && process > 0) {
            processes.push_back(process);
        }
    }
    closedir(directory);
    return processes;
}

bool anyAlive(const std::vector<ProcessIdentity>& members) {
    return std::any_of(members.begin(), members.end(), [](const ProcessIdentity& member) { return member.isAlive(); });
}

// Living members of `group` missing from `members`: descendants that outlived
// their parent and moved to another one, yet stay in the group and hold whatever
// it inherited (an output pipe). The group's signal reaches them, so they count.
void addOrphanedGroupMembers(std::vector<ProcessIdentity>& members, pid_t group) {
    for (const auto process : listProcesses()) {
        const auto status = readProcessStatus(process);
        const bool known = std::any_of(members.begin(), members.end(), [process](const ProcessIdentity& member) {
            return member.processIdentifier == process;
        });
        if (status && status->processGroup == group && !known) {
            members.insert(members.begin(), ProcessIdentity{process, status->startTime});
        }
    }
}

void signalTree(const std::vector<ProcessIdentity>& members, pid_t root, bool ownsProcessGroup, int signal) {
    if (!anyAlive(members)) {
        return;
    }
    if (ownsProcessGroup) {
        kill(-root, signal);
        return;
    }
    for (const auto& member : members) {
        if (member.isAlive()) {
            kill(member.processIdentifier, signal);
        }
    }
}

// Answers whether every member died within `limit`.
bool waitUntilDead(const std::vector<ProcessIdentity>& members, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + std::max(limit, std::chrono::milliseconds::zero());
    for (;;) {
        if (!anyAlive(members)) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        poll(nullptr, 0, static_cast<int>(checkInterval.count()));
    }
}

} // namespace

std::optional<ProcessStatus> parseProcessStatus(std::string_view stat) {
    // "pid (name) state ppid pgrp ...": the name ends at the last parenthesis.
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string_view> fields;
    auto rest = stat.substr(nameEnd + 1);
    while (!rest.empty()) {
        const auto start = rest.find_first_not_of(" \n");
        if (start == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(start);
        const auto end = std::min(rest.find_first_of(" \n"), rest.size());
        fields.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    // Fields after the name, counted from 0: state, ppid, pgrp, ..., starttime (19).
    constexpr std::size_t startTimeField = 19;
    ProcessStatus status;
    if (fields.size() <= startTimeField || fields[0].size() != 1 || !parseNumber(fields[1], status.parent) ||
        !parseNumber(fields[2], status.processGroup) || !parseNumber(fields[startTimeField], status.startTime)) {
        return std::nullopt;
    }
    status.state = fields[0][0];
    return status;
}

std::optional<ProcessStatus> readProcessStatus(pid_t process) {
    const auto contents = readSmallFile("/proc/" + std::to_string(process) + "/stat");
    return contents ? parseProcessStatus(*contents) : std::nullopt;
}

bool ProcessIdentity::isAlive() const {
    const auto status = readProcessStatus(processIdentifier);
    return status && status->startTime == startTime && status->state != 'Z' && status->state != 'X';
}

std::vector<ProcessIdentity> snapshotProcessTree(pid_t root, std::size_t maximumMembers) {
    // One pass over /proc gives every process's parent and start time.
    std::unordered_map<pid_t, std::vector<pid_t>> children;
    std::unordered_map<pid_t, std::uint64_t> startTimes;
    for (const auto process : listProcesses()) {
        if (const auto status = readProcessStatus(process)) {
            children[status->parent].push_back(process);
            startTimes[process] = status->startTime;
        }
    }
    std::vector<pid_t> descendants;
    std::unordered_set<pid_t> seen{root};
    std::deque<pid_t> queue{root};
    const auto limit = maximumMembers > 0 ? maximumMembers - 1 : 0;
    while (!queue.empty() && descendants.size() < limit) {
        const auto parent = queue.front();
        queue.pop_front();
        for (const auto child : children[parent]) {
            if (descendants.size() >= limit) {
                break;
            }
            if (child > 0 && seen.insert(child).second) {
                descendants.push_back(child);
                queue.push_back(child);
            }
        }
    }
    std::reverse(descendants.begin(), descendants.end());
    descendants.push_back(root);

    std::vector<ProcessIdentity> members;
    members.reserve(descendants.size());
    for (const auto process : descendants) {
        if (const auto start = startTimes.find(process); start != startTimes.end()) {
            members.push_back({process, start->second});
        }
    }
    return members;
}

void terminateProcessTree(pid_t root, bool ownsProcessGroup, std::chrono::milliseconds grace,
                          std::chrono::milliseconds killWait) {
    auto members = snapshotProcessTree(root);
    if (ownsProcessGroup) {
        addOrphanedGroupMembers(members, root);
    }
    signalTree(members, root, ownsProcessGroup, SIGTERM);
    if (!waitUntilDead(members, grace)) {
        signalTree(members, root, ownsProcessGroup, SIGKILL);
        waitUntilDead(members, killWait);
    }
}

} // namespace kestrovane
