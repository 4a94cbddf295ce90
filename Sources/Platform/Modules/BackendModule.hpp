#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrovane {

// A back-end module that could not be loaded; the message names it and says what to do.
class BackendModuleError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What identifies one of the program's back-end modules.
struct BackendModuleDescription {
    // Names the feature in messages: "network".
    std::string title;
    // The module's file: "kestrovane-network.so".
    std::string fileName;
    // Its one exported factory function.
    std::string factorySymbol;
};

// The first of `folders` that holds `fileName` as a file: how the program finds the
// modules and helper programs installed with it.
[[nodiscard]] std::optional<std::filesystem::path> installedFile(const std::vector<std::filesystem::path>& folders,
                                                                 const std::string& fileName);

// One of the program's shared modules holding a heavy back-end (HTTP, sound and
// camera, audio outputs, language recognition, desktop settings, accessibility), so that its libraries load when a
// feature first needs them rather than at every start. It is loaded once, on whichever thread first asks, and never
// unloaded: the objects its factory makes run its code.
class BackendModule {
public:
    BackendModule(BackendModuleDescription description, std::vector<std::filesystem::path> folders);
    BackendModule(const BackendModule&) = delete;
    BackendModule& operator=(const BackendModule&) = delete;

    // Where the program looks: next to its executable, then under its installation prefix.
    [[nodiscard]] static std::vector<std::filesystem::path> liveFolders();

    // The module's factory, typed as the module declares it. Throws
    // BackendModuleError when the module is missing or does not load; the next
    // call tries again.
    template <typename Function> [[nodiscard]] Function* factory() {
        return reinterpret_cast<Function*>(resolvedFactory());
    }
    // The factory, or null when the module is missing or does not load. The first
    // failure is logged under `logCategory`; the next call tries again, quietly.
    template <typename Function> [[nodiscard]] Function* factoryOrNull(const std::string& logCategory) {
        return reinterpret_cast<Function*>(resolvedFactoryOrNull(logCategory));
    }

private:
    [[nodiscard]] void* resolvedFactory();
    [[nodiscard]] void* resolvedFactoryOrNull(const std::string& logCategory);
    [[nodiscard]] void* load() const;

    const BackendModuleDescription description_;
    const std::vector<std::filesystem::path> folders_;
    std::mutex mutex_;
    void* factory_ = nullptr;
    std::atomic<bool> hasLoggedFailure_ = false;
};

} // namespace kestrovane
