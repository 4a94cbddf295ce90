#pragma once

#include <spawn.h>

#include <optional>
#include <string>

namespace kestrovane {

// posix_spawn's attributes and file actions for a child of ours, released in every
// outcome. The child reads `input`, writes its standard output to `output` and
// its standard error there too or nowhere, starts in `workingDirectory` when
// given, leads its own process group, gets default signal dispositions and an
// empty signal mask (the launcher ignores SIGPIPE; its children must not), and
// inherits none of the launcher's other descriptors.
class SpawnSetup {
public:
    enum class Errors { intoOutput, discarded };

    SpawnSetup(int input, int output, Errors errors, const std::optional<std::string>& workingDirectory = std::nullopt);
    ~SpawnSetup();
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    [[nodiscard]] const posix_spawnattr_t* attributes() const { return &attributes_; }
    [[nodiscard]] const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

} // namespace kestrovane
