#pragma once

#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"
#include "StoreFeatureTests/Runtimes/StaticSurfaceRecords.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrovane::test {

// A pasteboard and desktop whose effects are written to `effects`: a paste of a
// text holding "no window" finds none to paste into, "open" refuses targets
// holding "refused", the file manager shows nothing holding "hidden", "trash"
// fails for "/missing", and the previewer starts for "/ok" only. A refusal says
// "No application is set to open" and the target.
inline RaycastStaticEffectRunner recordingEffectRunner(std::vector<std::string>& effects) {
    using Answer = RaycastStaticSurfaceEffectClient::Answer;
    const auto answer = [](Answer& reply, bool done, const std::string& refusal) {
        reply(done ? std::nullopt : std::optional(refusal));
    };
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
                        [&effects, answer](const std::string& target, Answer reply) {
                            effects.push_back("open " + target);
                            answer(reply, target.find("refused") == std::string::npos,
                                   "No application is set to open " + target + ".");
                        },
                    .reveal =
                        [&effects, answer](const std::string& path, Answer reply) {
                            effects.push_back("reveal " + path);
                            answer(reply, path.find("hidden") == std::string::npos,
                                   "No file manager is installed to show this file.");
                        },
                    .trash =
                        [&effects](const std::string& path) {
                            effects.push_back("trash " + path);
                            if (path == "/missing") {
                                throw std::runtime_error("No such file or directory");
                            }
                        },
                    .quickLook =
                        [&effects, answer](const std::string& path, Answer reply) {
                            effects.push_back("preview " + path);
                            answer(reply, path == "/ok", "No application is set to open " + path + ".");
                        }},
    };
}

} // namespace kestrovane::test
