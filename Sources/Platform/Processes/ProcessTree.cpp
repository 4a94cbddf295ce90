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

// Every process's status, and the children of each, from one pass over /proc.
struct ProcessTable {
    std::unordered_map<pid_t, ProcessStatus> statuses;
    std::unordered_map<pid_t, std::vector<pid_t>> children;
};

ProcessTable readProcessTable() {
    ProcessTable table;
    for (const auto process : listProcesses()) {
        if (const auto status = readProcessStatus(process)) {
            table.children[status->parent].push_back(process);
            table.statuses.emplace(process, *status);
        }
    }
    return table;
}

bool hasEnded(const ProcessStatus& status) {
    return status.state == 'Z' || status.state == 'X';
}

std::vector<ProcessIdentity> treeIn(ProcessTable& table, pid_t root, std::size_t maximumMembers) {
    std::vector<pid_t> descendants;
    std::unordered_set<pid_t> seen{root};
    std::deque<pid_t> queue{root};
    const auto limit = maximumMembers > 0 ? maximumMembers - 1 : 0;
    while (!queue.empty() && descendants.size() < limit) {
        const auto parent = queue.front();
        queue.pop_front();
        for (const auto child : table.children[parent]) {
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
        if (const auto status = table.statuses.find(process); status != table.statuses.end()) {
            members.push_back({process, status->second.startTime});
        }
    }
    return members;
}

// The living members of the tree of `root` as it stands now. A root leading its own
// group adds the group's members that outlived their parent and moved to another
// one: they hold whatever the group inherited (an output pipe), and the group's
// signal reaches them, so they count.
std::vector<ProcessIdentity> listLivingTree(pid_t root, bool ownsProcessGroup) {
    auto table = readProcessTable();
    auto members = treeIn(table, root, processTreeMemberLimit);
    if (ownsProcessGroup) {
        for (const auto& [process, status] : table.statuses) {
            const bool known = std::any_of(members.begin(), members.end(), [process](const ProcessIdentity& member) {
                return member.processIdentifier == process;
            });
            if (status.processGroup == root && !known) {
                members.insert(members.begin(), ProcessIdentity{process, status.startTime});
            }
        }
    }
    std::erase_if(members, [&table](const ProcessIdentity& member) {
        return hasEnded(table.statuses.at(member.processIdentifier));
    });
    return members;
}

// Signals each member that is still the same living process; with `onlyInGroup`,
// only those still in that group.
void signalEach(const std::vector<ProcessIdentity>& members, std::optional<pid_t> onlyInGroup, int signal) {
    for (const auto& member : members) {
        const auto status = readProcessStatus(member.processIdentifier);
        const bool same = status && status->startTime == member.startTime && !hasEnded(*status);
        if (same && (!onlyInGroup || status->processGroup == *onlyInGroup)) {
            kill(member.processIdentifier, signal);
        }
    }
}

void signalTree(const std::vector<ProcessIdentity>& members, pid_t root, bool ownsProcessGroup, int signal) {
    if (members.empty()) {
        return;
    }
    if (ownsProcessGroup) {
        kill(-root, signal);
        return;
    }
    signalEach(members, std::nullopt, signal);
}

// Waits until every member has died, members the tree starts meanwhile included,
// which get `signal` as they are found; answers whether that happened within `limit`.
// `members` keeps those still alive.
bool waitUntilTreeDead(std::vector<ProcessIdentity>& members, pid_t root, bool ownsProcessGroup, int signal,
                       std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + std::max(limit, std::chrono::milliseconds::zero());
    for (;;) {
        std::erase_if(members, [](const ProcessIdentity& member) { return !member.isAlive(); });
        // Listed after the look above, so whatever a member started before it died
        // is found here while it stays in the tree.
        auto late = listLivingTree(root, ownsProcessGroup);
        std::erase_if(late, [&members](const ProcessIdentity& member) {
            return std::find(members.begin(), members.end(), member) != members.end();
        });
        // Signalled on their own: they were not there when the tree was.
        signalEach(late, ownsProcessGroup ? std::optional(root) : std::nullopt, signal);
        members.insert(members.begin(), late.begin(), late.end());
        if (members.empty()) {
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
    return status && status->startTime == startTime && !hasEnded(*status);
}

std::vector<ProcessIdentity> snapshotProcessTree(pid_t root, std::size_t maximumMembers) {
    auto table = readProcessTable();
    return treeIn(table, root, maximumMembers);
}

void terminateProcessTree(pid_t root, bool ownsProcessGroup, std::chrono::milliseconds grace,
                          std::chrono::milliseconds killWait) {
    auto members = listLivingTree(root, ownsProcessGroup);
    signalTree(members, root, ownsProcessGroup, SIGTERM);
    if (!waitUntilTreeDead(members, root, ownsProcessGroup, SIGTERM, grace)) {
        signalTree(members, root, ownsProcessGroup, SIGKILL);
        waitUntilTreeDead(members, root, ownsProcessGroup, SIGKILL, killWait);
    }
}

} // namespace kestrovane
