#pragma once

#include "KestrovaneComposition/CommandLine/CommandLineModeRunner.hpp"

namespace kestrovane {

// The command-line bridges of a build without the extension store: both modes fail
// with a message that says so.
struct CommandLineStoreUnavailable {
    static constexpr const char* importMessage =
        "Importing extensions needs the extension store, which this build of Kestrovane does not include.";
    static constexpr const char* nativeMessage =
        "Running native extension commands needs the extension store, which this build of Kestrovane does not "
        "include.";

    [[nodiscard]] static CommandLineBridges bridges();
};

} // namespace kestrovane
