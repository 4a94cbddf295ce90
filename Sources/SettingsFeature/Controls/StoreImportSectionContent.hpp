#pragma once

#include "SettingsFeature/ExtensionImportModel.hpp"

#include <string>
#include <string_view>

namespace kestrovane {

// What the extension import section shows for the import model's state and input:
// which controls take input, and the status line under them.
struct StoreImportSectionContent {
    enum class StatusKind { none, importing, cancelling, succeeded, incomplete, failed, cancelled };

    static constexpr const char* cancellingText = "Cancelling import…";
    static constexpr const char* cancelledText = "Import cancelled.";

    // The field, "Import", "From Clipboard" and "Choose Folder…" rest while an import runs.
    bool areImportControlsEnabled = true;
    // "Import" also waits for something other than white space.
    bool isImportButtonEnabled = false;
    StatusKind statusKind = StatusKind::none;
    std::string statusText{};

    [[nodiscard]] static StoreImportSectionContent make(const ExtensionImportModel& model);
    // What the "Last Extension Import" row shows of the store's last message: nothing
    // while the status line tells of an import, since the store's message is then about
    // that same import (its progress or outcome, in the store's words) and an outcome
    // is told once.
    [[nodiscard]] std::string lastImportRow(const std::string& storeMessage) const;
    // "importing", "failed", …: the status line's look, by name for the view.
    [[nodiscard]] static std::string_view name(StatusKind kind);

    bool operator==(const StoreImportSectionContent&) const = default;
};

} // namespace kestrovane
