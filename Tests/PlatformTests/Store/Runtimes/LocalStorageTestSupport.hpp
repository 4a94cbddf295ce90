/*
 * Gives local storage tests a real repository in a temporary folder and a handler whose outside
 * effects end up as text in one list. Because every recorded effect goes into `effects`, a test
 * can compare both what happened and in which order. Handlers from one rig share its repository,
 * so what one stores another can read.
 */
#pragma once

#include "Platform/Store/Runtimes/RaycastLocalStorageRuntimeHandler.hpp"
#include "Platform/Store/Runtimes/StoreExtensionStorageRepository.hpp"
#include "Platform/Store/StoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kestrovane::testing {

// A repository under a temporary imports root and a handler whose pasteboard
// and desktop effects are recorded; "open" refuses targets holding "refused".
struct LocalStorageRig {
    TemporaryDirectory temporary;
    std::filesystem::path importsRoot = temporary.path() / "raycast-imports";
    std::shared_ptr<const StoreFileSystem> fileSystem = std::make_shared<StoreFileSystem>();
    std::shared_ptr<StoreExtensionStorageRepository> repository =
        std::make_shared<StoreExtensionStorageRepository>(importsRoot, fileSystem);
    std::vector<std::string> effects;

    // The closures hold `this`, so the rig must outlive the runner and stay in place. Copy and
    // paste call `done` before they return, which leaves a test nothing to wait for.
    RaycastStaticEffectRunner effectRunner() {
        return {
            .textPasteboard = {
                .readText = nullptr,
                .copyText = [this](std::string text,
                                   OnceCallable<void()> done) { effects.push_back("copy " + text), done(); },
                .pasteText = [this](std::string text,
                                    OnceCallable<void()> done) { effects.push_back("paste " + text), done(); }},
            .effects = {.open =
                            [this](const std::string& target) {
                                // Recorded before the answer is chosen, so a refused target still
                                // shows up in `effects`.
                                effects.push_back("open " + target);
                                return target.find("refused") == std::string::npos;
                            },
                        .reveal = [this](const std::string& path) { effects.push_back("reveal " + path); },
                        .trash =
                            [this](const std::string& path) {
                                // Only the exact path "/missing" fails, and it is recorded before
                                // the throw.
                                effects.push_back("trash " + path);
                                if (path == "/missing") {
                                    throw std::runtime_error("No such file or directory");
                                }
                            },
                        .quickLook = nullptr},
        };
    }

    RaycastLocalStorageRuntimeHandler handler() {
        return {.localStorageRepository = repository, .effects = effectRunner()};
    }

    std::filesystem::path storageFile(const std::string& importID = "imp") const {
        return importsRoot / importID / "local-storage.json";
    }
};

} // namespace kestrovane::testing
