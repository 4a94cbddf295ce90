#include "KestrovaneComposition/CommandLine/CommandLineStoreUnavailable.hpp"

namespace kestrovane {

CommandLineBridges CommandLineStoreUnavailable::bridges() {
    return {
        .importExtension =
            [](const std::string&, std::function<void(CommandLineImportOutcome)> done) {
                done(CommandLineBridgeError{importMessage});
            },
        .nativeCommands =
            [](const CommandLineNativeExtension&, std::function<void(CommandLineNativeOutcome)> done) {
                done(CommandLineBridgeError{nativeMessage});
            },
    };
}

} // namespace kestrovane
