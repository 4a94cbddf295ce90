#pragma once

#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"
#include "StoreFeatureTests/Runtimes/StaticSurfaceRecords.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace kestrovane::test {

// A pasteboard and desktop whose effects are written to `effects`: a paste of a
// text holding "no window" finds none to paste into, "open" refuses targets
// holding "refused", "trash" fails for "/missing", and the previewer
// starts for "/ok" only.
inline RaycastStaticEffectRunner recordingEffectRunner(std::vector<std::string>& effects) {
    return {
        .textPasteboard = {.readText = nullptr,
                           .copyText =
                               [&effects](std::string text, OnceCallable<void()> done) {
                                   effects.push_back("copy " + text);
                                   done();
                               },
                           .pasteText =
                               [&effects](std::string text, OnceCallable<void(bool)> done) {
                                   effects.push_back("paste " + text);
                                   done(text.find("no window") == std::string::npos);
                               }},
        .effects = {.open =
                        [&effects](const std::string& target) {
                            effects.push_back("open " + target);
                            return target.find("refused") == std::string::npos;
                        },
                    .reveal = [&effects](const std::string& path) { effects.push_back("reveal " + path); },
                    .trash =
                        [&effects](const std::string& path) {
                            effects.push_back("trash " + path);
                            if (path == "/missing") {
                                throw std::runtime_error("No such file or directory");
                            }
                        },
                    .quickLook =
                        [&effects](const std::string& path) {
                            effects.push_back("preview " + path);
                            return path == "/ok";
                        }},
    };
}

} // namespace kestrovane::test
