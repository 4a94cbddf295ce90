/*
 * Turns recorded output of git, npm and esbuild into errors and checks the one sentence a user
 * would read. The git and npm cases sit in a table that drives a parameterized test, where each
 * row gives the output, the expected kind and the expected sentence. Network trouble becomes a
 * short sentence that names the host, and other failures say what was attempted and then quote the
 * tool's own cause. The esbuild cases call esbuildSentence directly, since it returns plain text
 * without a kind.
 */
#include "StoreFeature/Import/RaycastToolFailure.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace kestrovane {
namespace {

using Kind = RaycastToolError::Kind;
using Arguments = std::vector<std::string>;

// The sentence for a failed clone quotes the repository address, which stands next to last here;
// the target folder at the end must not show up in it.
const Arguments cloneArguments = {"clone",
                                  "--depth",
                                  "1",
                                  "--filter=blob:none",
                                  "https://github.com/acme/tools.git",
                                  "/home/user/.kestrovane/raycast-source-cache/.acme-tools-default-root.incoming"};
// For a fetch the sentence names the last argument, the ref "dev", and leaves out the folder and
// the remote.
const Arguments fetchArguments = {"-C", "/cache/entry", "fetch", "--depth", "1", "origin", "dev"};

struct FailureCase {
    const char* name;
    // A callable and not a finished error, so that the code under test runs inside the test body
    // and not while the table is being built at start-up.
    std::function<RaycastToolError()> read;
    Kind kind;
    std::string sentence;
};

const std::vector<FailureCase> failureCases = {
    {"GitOffline",
     [] {
         return RaycastToolFailure::gitError(
             cloneArguments, "Cloning into '/home/user/.kestrovane/raycast-source-cache/.acme-tools-default-root."
                             "incoming'...\nfatal: unable to access 'https://github.com/acme/tools.git/': Could not "
                             "resolve host: github.com");
     },
     Kind::unreachable, "Could not reach github.com."},
    {"GitTimedOut",
     [] {
         // A connection that was never made reads the same to the user as a name that could not be
         // resolved, so both rows expect one sentence.
         return RaycastToolFailure::gitError(
             fetchArguments, "fatal: unable to access 'https://github.com/acme/tools.git/': Failed to connect to "
                             "github.com port 443 after 129 ms: Couldn't connect to server");
     },
     Kind::unreachable, "Could not reach github.com."},
    {"GitConnectionReset",
     [] {
         // Here the connection broke during the transfer. Neither line says that the host was not
         // found or not reached, yet the kind is still unreachable.
         return RaycastToolFailure::gitError(
             fetchArguments, "error: RPC failed; curl 56 GnuTLS recv error (-54): Error in the pull function.\n"
                             "fatal: unable to access 'https://github.com/acme/tools.git/': GnuTLS recv error (-54)");
     },
     Kind::unreachable, "Could not reach github.com."},
    {"GitAsksForALogin",
     [] {
         // git asks for a login when GitHub hides a repository, whether it is private or does not
         // exist, so this counts as not found. The quoted cause loses its "fatal: " prefix and
         // gains a closing full stop.
         return RaycastToolFailure::gitError(cloneArguments, "Cloning into 'x'...\nfatal: could not read Username for "
                                                             "'https://github.com': terminal prompts disabled");
     },
     Kind::notFound,
     "git could not clone https://github.com/acme/tools.git: could not read Username for "
     "'https://github.com': terminal prompts disabled."},
    {"GitMissingRef",
     [] { return RaycastToolFailure::gitError(fetchArguments, "fatal: couldn't find remote ref dev"); }, Kind::notFound,
     "git could not fetch dev: couldn't find remote ref dev."},
    {"GitRefusedByTheServer",
     [] {
         // The fatal line opens with "unable to access" just as the offline cases do, but the
         // server did answer, with a 403. That opening alone therefore cannot decide that the host
         // is unreachable.
         return RaycastToolFailure::gitError(
             cloneArguments, "Cloning into 'x'...\nremote: Enumerating objects: 5, done.\nfatal: unable to access "
                             "'https://github.com/acme/tools.git/': The requested URL returned error: 403");
     },
     Kind::failed,
     "git could not clone https://github.com/acme/tools.git: unable to access "
     "'https://github.com/acme/tools.git/': The requested URL returned error: 403."},
    {"NpmMissingVersion",
     [] {
         return RaycastToolFailure::npmError(
             "npm ERR! code E404\nnpm ERR! 404 Not Found - GET https://registry.npmjs.org/left-padx - Not found\n"
             "npm ERR! 404 \nnpm ERR! 404  'left-padx@1.2.3' is not in this registry.\nnpm ERR! 404 \n"
             "npm ERR! 404 Note that you can also install from a\nnpm ERR! 404 tarball, folder, http url, or git "
             "url.\n\n"
             "npm ERR! A complete log of this run can be found in:\n"
             "npm ERR!     /home/user/.npm/_logs/2026-12-16T18_00_00_000Z-debug-0.log");
     },
     Kind::failed,
     "npm could not install left-padx@1.2.3: 404 Not Found - GET https://registry.npmjs.org/left-padx - Not found."},
    {"NpmNoMatchingVersion",
     [] {
         // The package comes from the cause itself, without the full stop that ends that line, and
         // the finished sentence still ends in a single one.
         return RaycastToolFailure::npmError(
             "npm error code ETARGET\nnpm error notarget No matching version found for left-pad@9.9.9.\n"
             "npm error notarget In most cases you or one of your libraries are requesting\n"
             "npm error notarget a package version that doesn't exist.");
     },
     Kind::failed, "npm could not install left-pad@9.9.9: No matching version found for left-pad@9.9.9."},
    {"NpmScopedPackage",
     [] {
         // No line quotes a package here, so the name is read from the registry address. Its %2f
         // is decoded to give @acme/dates, while the quoted cause keeps the address unchanged.
         return RaycastToolFailure::npmError(
             "npm error code E404\nnpm error 404 Not Found - GET https://registry.npmjs.org/@acme%2fdates - Not found");
     },
     Kind::failed,
     "npm could not install @acme/dates: 404 Not Found - GET https://registry.npmjs.org/@acme%2fdates - Not found."},
    {"NpmOffline",
     [] {
         // The failed name lookup decides the kind, and the sentence names the registry's host and
         // not the package that was being requested.
         return RaycastToolFailure::npmError(
             "npm ERR! code ENOTFOUND\nnpm ERR! syscall getaddrinfo\nnpm ERR! errno ENOTFOUND\nnpm ERR! network "
             "request to https://registry.npmjs.org/left-pad failed, reason: getaddrinfo ENOTFOUND "
             "registry.npmjs.org");
     },
     Kind::unreachable, "Could not reach registry.npmjs.org."},
    {"NpmLockFileOutOfStep",
     [] {
         // This output names no package, so the sentence speaks of the extension's dependencies as
         // a whole. The blank "npm ERR!" line is skipped on the way to the cause.
         return RaycastToolFailure::npmError(
             "npm ERR! code EUSAGE\nnpm ERR! \nnpm ERR! `npm ci` can only install packages when your package.json and "
             "package-lock.json or npm-shrinkwrap.json are in sync.");
     },
     Kind::failed,
     "npm could not install the extension's dependencies: `npm ci` can only install packages when your package.json "
     "and package-lock.json or npm-shrinkwrap.json are in sync."},
};

class RaycastToolFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RaycastToolFailureTest, TellsTheCauseFirstInOneSentence) {
    const auto& testCase = GetParam();
    const auto error = testCase.read();
    EXPECT_EQ(error.kind(), testCase.kind);
    EXPECT_EQ(error.what(), testCase.sentence);
}

// The row names become part of the test names, and GoogleTest requires those to be unique and made
// of ASCII letters, digits and underscores. A space or hyphen in a new row's name would break the
// registration.
INSTANTIATE_TEST_SUITE_P(Outputs, RaycastToolFailureTest, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RaycastToolFailure, EsbuildTellsItsFirstErrorElseItsLastLine) {
    // The output holds two errors and a closing count, but the sentence stops after the first
    // message, without its source excerpt or the hint below it.
    EXPECT_EQ(RaycastToolFailure::esbuildSentence(
                  "src/index.tsx",
                  "\u2718 [ERROR] Could not resolve \"left-pad\"\n\n    src/index.tsx:2:20:\n      2 \u2502 import "
                  "leftPad from \"left-pad\";\n\n  You can mark the path \"left-pad\" as external to exclude it from "
                  "the bundle, which will remove this error.\n\n\u2718 [ERROR] Expected \";\"\n\n2 errors"),
              "esbuild could not bundle src/index.tsx: Could not resolve \"left-pad\".");
    // This text has no [ERROR] mark, so its last line is used, and its own full stop is not
    // doubled.
    EXPECT_EQ(
        RaycastToolFailure::esbuildSentence("src/a.ts", "esbuild did not finish within 2 minutes and was stopped."),
        "esbuild could not bundle src/a.ts: esbuild did not finish within 2 minutes and was stopped.");
}

} // namespace
} // namespace kestrovane
