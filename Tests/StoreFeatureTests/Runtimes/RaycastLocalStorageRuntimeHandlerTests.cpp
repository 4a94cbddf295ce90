/*
 * Sends local-storage requests through a runtime handler and compares each answer, the recorded
 * effects and the text left on disk. The main test is a table: a case may seed a file, then runs
 * its steps in order through one handler, so a later step sees what an earlier one stored. Effects
 * and the final file are compared once, after the last step. Every case gets a rig of its own. The
 * other two tests look at the permission bits, and at a disk that fills up and is freed again.
 */
#include "StoreFeatureTests/Runtimes/LocalStorageTestSupport.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
using Phase = CommandExecutionFeedback::Phase;

namespace {

// One request and the answer it must get. Most rows fill the fields by position, so changing their
// order changes what those rows mean.
struct Step {
    std::string kind;
    std::string target = R"({"key":"k"})";
    std::string message; // the whole message, or its beginning when `prefixOnly`
    Phase phase = Phase::success;
    // Set where the text after the colon is a reason the table does not pin down.
    bool prefixOnly = false;
    // Stands for two effects at once, dismissLauncher and showHUD. False demands that both are
    // absent.
    bool dismisses = false;
    // Without a value the request carries no "importID" entry at all, which is not the same as an
    // empty one.
    std::optional<std::string> importID = "imp";
};

struct StorageCase {
    const char* name;
    std::optional<std::string> initialFile;
    std::vector<Step> steps;
    // What the rig recorded over all steps, in order. Steps that only change the file add nothing
    // here.
    std::vector<std::string> effects;
    std::optional<std::string> finalFile; // none: no file
    // Folder whose file is seeded and read back. It differs from the steps' import id when that id
    // is absent or refused.
    std::string folder = "imp";
};

// Joins the parts without escaping, so a key or value holding a quote or backslash would not
// arrive as written. "a/b" is fine, as JSON lets a slash stand unescaped.
std::string set(const std::string& key, const std::string& value) {
    return R"({"key":")" + key + R"(","value":")" + value + R"("})";
}

// The object breaks off after a complete member, so "k" can be seen in the text although the whole
// does not parse.
const std::string corrupt = "{\"k\": \"v\",";

} // namespace

TEST(RaycastLocalStorageRuntimeHandler, RunsEveryKindOnTheSharedFile) {
    // Final files are compared as exact text, so spacing and key order count. In the host-written
    // case the number 5 is copied as "5" and the list pasted in compact form; after "m" is added
    // and "k" removed, the file holds list, m and n, indented and sorted, with 5 still a number.
    const StorageCase cases[] = {
        {"set then copy",
         std::nullopt,
         {{"local-storage-set", set("k", "a/b"), "Saved k"}, {"local-storage-copy-text", R"({"key":"k"})", "Copied k"}},
         {"copy a/b"},
         "{\n  \"k\" : \"a/b\"\n}"},
        {"set without a value, then shown",
         std::nullopt,
         {{"local-storage-set", R"({"key":"k"})", "Saved k"},
          {.kind = "local-storage-show-message", .message = "", .dismisses = true}},
         {},
         "{\n  \"k\" : \"\"\n}"},
        {"two keys sorted",
         std::nullopt,
         {{"local-storage-set", set("b", "2"), "Saved b"}, {"local-storage-set", set("a", "1"), "Saved a"}},
         {},
         "{\n  \"a\" : \"1\",\n  \"b\" : \"2\"\n}"},
        {"remove of a missing key writes the file",
         std::nullopt,
         {{"local-storage-remove", R"({"key":"gone"})", "Removed gone"}},
         {},
         "{}"},
        {"clear without a file, then read",
         std::nullopt,
         {{"local-storage-clear", "not json", "Cleared LocalStorage"},
          {"local-storage-copy-text", R"({"key":"k"})", "No LocalStorage value for k", Phase::failure}},
         {},
         std::nullopt},
        {"values the host wrote keep their JSON",
         R"({"n": 5, "list": [1, "a"], "k": "v"})",
         {{"local-storage-copy-text", R"({"key":"n"})", "Copied n"},
          {"local-storage-paste-text", R"({"key":"list"})", "Pasted list"},
          {"local-storage-set", set("m", "new"), "Saved m"},
          {"local-storage-remove", R"({"key":"k"})", "Removed k"}},
         {"copy 5", "paste [1,\"a\"]"},
         "{\n  \"list\" : [\n    1,\n    \"a\"\n  ],\n  \"m\" : \"new\",\n  \"n\" : 5\n}"},
        {"a corrupt file is never overwritten",
         corrupt,
         {{"local-storage-set", set("k", "x"), "Could not save LocalStorage value: ", Phase::failure, true},
          {"local-storage-remove", R"({"key":"k"})", "Could not remove LocalStorage value: ", Phase::failure, true},
          {"local-storage-copy-text", R"({"key":"k"})", "No LocalStorage value for k", Phase::failure}},
         {},
         corrupt},
        {"an array file is refused too",
         "[\"k\"]",
         {{"local-storage-set", set("k", "x"), "Could not save LocalStorage value: ", Phase::failure, true}},
         {},
         "[\"k\"]"},
        {"clear deletes a corrupt file",
         corrupt,
         {{"local-storage-clear", "", "Cleared LocalStorage"}},
         {},
         std::nullopt},
        {"no import id works on \"unknown\"",
         std::nullopt,
         {{.kind = "local-storage-set", .target = set("k", "v"), .message = "Saved k", .importID = std::nullopt}},
         {},
         "{\n  \"k\" : \"v\"\n}",
         "unknown"},
        {"an import id that is not one names no folder",
         std::nullopt,
         {{.kind = "local-storage-set",
           .target = set("k", "v"),
           .message = "Invalid import id: ../imp",
           .phase = Phase::failure,
           .importID = "../imp"},
          {.kind = "local-storage-clear",
           .message = "Invalid import id: ../imp",
           .phase = Phase::failure,
           .importID = "../imp"}},
         {},
         std::nullopt},
        {"payloads that are not JSON or lack the key",
         std::nullopt,
         {{"local-storage-set", "not json", "Invalid LocalStorage payload", Phase::failure},
          {"local-storage-copy-text", R"({"value":"v"})", "Invalid LocalStorage payload", Phase::failure}},
         {},
         std::nullopt},
        {"open reports whether the value opened, and why not",
         R"({"site": "https://example.com", "bad": "refused:x"})",
         {{"local-storage-open", R"({"key":"site"})", "Opened site"},
          {"local-storage-open", R"({"key":"bad"})", "No application is set to open refused:x.", Phase::failure},
          {"local-storage-open", R"({"key":"none"})", "No LocalStorage value for none", Phase::failure}},
         {"open https://example.com", "open refused:x"},
         R"({"site": "https://example.com", "bad": "refused:x"})"},
        {"a kind outside the family",
         std::nullopt,
         {{"local-storage-sync", R"({"key":"k"})", "Unsupported static Raycast action: local-storage-sync",
           Phase::failure}},
         {},
         std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LocalStorageRig rig;
        const auto file = rig.storageFile(testCase.folder);
        if (testCase.initialFile) {
            // The seed has to be on disk before the first step, or a corrupt or host-written file
            // would not be what the handler meets.
            writeFile(file, *testCase.initialFile);
        }
        const auto handler = rig.handler();
        for (const auto& step : testCase.steps) {
            SCOPED_TRACE(step.kind);
            ExtensionRuntimeRequest request{.runtimeID = "raycast-static-action", .itemKind = step.kind};
            if (step.importID) {
                request.context["importID"] = *step.importID;
            }
            // The outer optional tells whether the callback ran, the inner one whether the handler
            // took the request.
            std::optional<std::optional<ExtensionRuntimeResult>> answer;
            handler.run(step.kind, step.target, request, [&](auto result) { answer = std::move(result); });
            // Checked straight after run, so the callback must have been called before run
            // returned. ASSERT also guards the double dereference below.
            ASSERT_TRUE(answer && *answer);
            const auto& result = **answer;
            const auto message = result.message.value_or("<none>");
            // substr stops at the end of a shorter message, so one that is too short fails the
            // comparison and does not throw.
            EXPECT_EQ(step.prefixOnly ? message.substr(0, step.message.size()) : message, step.message);
            EXPECT_EQ(result.feedbackPhase, step.phase);
            EXPECT_EQ(result.effects.contains(ExtensionRuntimeEffect::dismissLauncher), step.dismisses);
            EXPECT_EQ(result.effects.contains(ExtensionRuntimeEffect::showHUD), step.dismisses);
        }
        EXPECT_EQ(rig.effects, testCase.effects);
        EXPECT_EQ(readFile(file), testCase.finalFile);
        // No lock file may stay beside the storage file, whether the steps succeeded or were
        // refused.
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".lock"));
    }
}

TEST(RaycastLocalStorageRuntimeHandler, TheFileIsPrivateToTheUser) {
    LocalStorageRig rig;
    std::optional<std::optional<ExtensionRuntimeResult>> answer;
    // The answer is not examined here: if nothing had been written, the stat calls below would
    // fail.
    rig.handler().run("local-storage-set", set("token", "secret"), {.context = {{"importID", "imp"}}},
                      [&](auto result) { answer = std::move(result); });

    // The word struct is needed because stat is also the name of a function.
    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(::stat(rig.storageFile().c_str(), &file), 0);
    ASSERT_EQ(::stat(rig.storageFile().parent_path().c_str(), &folder), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits. The match is
    // exact: one group or other bit, as in 0640, fails it.
    EXPECT_EQ(file.st_mode & 0777, 0600U);
    EXPECT_EQ(folder.st_mode & 0777, 0700U);
}

TEST(RaycastLocalStorageRuntimeHandler, AChangeTheDiskHasNoRoomForFailsSaysWhyAndLeavesTheFileWhole) {
    LocalStorageRig rig;
    std::vector<std::string> told;
    rig.writer->setFailureHandler([&told](const std::string& reason) { told.push_back(reason); });
    const auto handler = rig.handler();
    // Unlike the table above, one optional is enough here: a callback that did not run and an
    // empty answer both read "<no answer>".
    const auto run = [&](const std::string& kind, const std::string& target) {
        std::optional<ExtensionRuntimeResult> answer;
        handler.run(kind, target, {.context = {{"importID", "imp"}}}, [&](auto result) { answer = std::move(result); });
        return answer ? answer->message.value_or("<none>") : "<no answer>";
    };
    // Puts a good file in place first, so the failures below have something they could damage.
    EXPECT_EQ(run("local-storage-set", set("k", "kept")), "Saved k");

    rig.disk.fill();
    EXPECT_EQ(run("local-storage-set", set("k", "lost")), "Could not save LocalStorage value: the disk is full");
    EXPECT_EQ(run("local-storage-remove", R"({"key":"k"})"), "Could not remove LocalStorage value: the disk is full");
    // Two changes failed, yet the failure handler heard the reason a single time; each answer
    // still carried it.
    EXPECT_EQ(told, std::vector<std::string>{"the disk is full"}) << "told once";
    EXPECT_EQ(readFile(rig.storageFile()), "{\n  \"k\" : \"kept\"\n}");
    EXPECT_EQ(rig.repository->value("k", "imp"), "kept") << "what is read is what is on disk";

    // The same handler and writer must recover without being rebuilt once there is room.
    rig.disk.free();
    EXPECT_EQ(run("local-storage-set", set("k", "later")), "Saved k");
    EXPECT_EQ(readFile(rig.storageFile()), "{\n  \"k\" : \"later\"\n}");
}
