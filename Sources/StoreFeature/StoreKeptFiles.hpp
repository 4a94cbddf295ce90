#pragma once

#include "KestrovaneShared/Files/KeptFileWriter.hpp"

#include <memory>

namespace kestrovane {

// The writers of what the user keeps in the store's files, told apart when one
// cannot be saved or read: the extensions' settings (their preferences and which
// commands are on) and the data extensions keep (their local storage and commands'
// subtitles).
// `clock` dates the files set aside; the system's by default.
[[nodiscard]] inline std::shared_ptr<KeptFileWriter>
makeExtensionSettingsWriter(AtomicFileWriter write = diskFileWriter(), std::shared_ptr<const Clock> clock = nullptr) {
    return std::make_shared<KeptFileWriter>("Store", "the extension settings", std::move(write), std::move(clock));
}

[[nodiscard]] inline std::shared_ptr<KeptFileWriter>
makeExtensionDataWriter(AtomicFileWriter write = diskFileWriter(), std::shared_ptr<const Clock> clock = nullptr) {
    return std::make_shared<KeptFileWriter>("Store", "the extension data", std::move(write), std::move(clock));
}

struct StoreKeptFiles {
    std::shared_ptr<KeptFileWriter> settings = makeExtensionSettingsWriter();
    std::shared_ptr<KeptFileWriter> data = makeExtensionDataWriter();
};

} // namespace kestrovane
