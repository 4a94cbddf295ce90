#pragma once

#include "KestrovaneShared/Files/KeptFileWriter.hpp"

#include <memory>

namespace kestrovane {

// The writers of what the user keeps in the store's files, told apart when one
// cannot be saved: the extensions' settings (their preferences and which commands
// are on) and the data extensions keep (their local storage and commands' subtitles).
[[nodiscard]] inline std::shared_ptr<KeptFileWriter>
makeExtensionSettingsWriter(AtomicFileWriter write = diskFileWriter()) {
    return std::make_shared<KeptFileWriter>("Store", "the extension settings", std::move(write));
}

[[nodiscard]] inline std::shared_ptr<KeptFileWriter>
makeExtensionDataWriter(AtomicFileWriter write = diskFileWriter()) {
    return std::make_shared<KeptFileWriter>("Store", "the extension data", std::move(write));
}

struct StoreKeptFiles {
    std::shared_ptr<KeptFileWriter> settings = makeExtensionSettingsWriter();
    std::shared_ptr<KeptFileWriter> data = makeExtensionDataWriter();
};

} // namespace kestrovane
