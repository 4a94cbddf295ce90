/*
 * Finds the program's shared modules on disk, loads them on demand and hands out their factory
 * functions. A request takes the lock, returns the remembered factory or runs the load, which
 * searches the folders in order, opens the file and looks up one symbol. Failures travel as
 * exceptions, which the null-returning variant catches and logs.
 */
#include "Platform/Modules/BackendModule.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"

#include <fmt/format.h>

#include <dlfcn.h>

#include <system_error>

namespace kestrovane {

std::optional<std::filesystem::path> installedFile(const std::vector<std::filesystem::path>& folders,
                                                   const std::string& fileName) {
    for (const auto& folder : folders) {
        auto path = folder / fileName;
        std::error_code error;
        // The error code keeps an unreadable folder from throwing; the search just moves on.
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    return std::nullopt;
}

BackendModule::BackendModule(BackendModuleDescription description, std::vector<std::filesystem::path> folders)
    : description_(std::move(description)), folders_(std::move(folders)) {}

std::vector<std::filesystem::path> BackendModule::liveFolders() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const auto programFolder = program.parent_path();
    // Normalising folds the ".." steps as text, without touching the disk: "/usr/bin/../lib"
    // becomes "/usr/lib".
    return {programFolder, (programFolder / KESTROVANE_INSTALLED_MODULES_FROM_PROGRAM).lexically_normal()};
}

void* BackendModule::resolvedFactory() {
    const std::lock_guard lock(mutex_);
    if (!factory_) {
        // Loading under the lock makes a second thread wait instead of loading too. A throw leaves
        // the factory null, so the next call retries.
        factory_ = load();
    }
    return factory_;
}

void* BackendModule::resolvedFactoryOrNull(const std::string& logCategory) {
    try {
        return resolvedFactory();
    } catch (const BackendModuleError& error) {
        // The exchange lets exactly one failing thread log, even when several fail together.
        if (!hasLoggedFailure_.exchange(true)) {
            Logger(logCategory).error(error.what());
        }
        return nullptr;
    }
}

void* BackendModule::load() const {
    const auto failure = [this](const char* reason) {
        return BackendModuleError(fmt::format("The {} module {} could not be loaded ({}). Reinstall Kestrovane to "
                                              "restore it.",
                                              description_.title, description_.fileName, reason));
    };
    const auto path = installedFile(folders_, description_.fileName);
    if (!path) {
        throw BackendModuleError(fmt::format("The {} module {} is missing. Reinstall Kestrovane to restore it.",
                                             description_.title, description_.fileName));
    }
    // Its libraries stay its own, and missing symbols show here rather than mid-call.
    auto* handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        throw failure(dlerror());
    }
    // Only the name is checked here. The function type the caller asks for must match the
    // module's, or the call through it is undefined.
    auto* factory = dlsym(handle, description_.factorySymbol.c_str());
    if (!factory) {
        throw failure(dlerror());
    }
    return factory;
}

} // namespace kestrovane
