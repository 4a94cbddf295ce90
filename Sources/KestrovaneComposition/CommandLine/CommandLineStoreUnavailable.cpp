/*
 * Answers both modes within the call, ignoring their arguments, with an error that holds the
 * mode's fixed message; the runner prints it to standard error and exits with status 1.
 */
#include "KestrovaneComposition/CommandLine/CommandLineStoreUnavailable.hpp"

#include "KestrovaneShared/OnceCallable.hpp"

namespace kestrovane {

CommandLineBridges CommandLineStoreUnavailable::bridges() {
    return {
        .importExtension =
            [](const std::string&, OnceCallable<void(CommandLineImportOutcome)> done) {
                done(CommandLineBridgeError{importMessage});
            },
        .nativeCommands =
            [](const CommandLineNativeExtension&, OnceCallable<void(CommandLineNativeOutcome)> done) {
                done(CommandLineBridgeError{nativeMessage});
            },
    };
}

} // namespace kestrovane
