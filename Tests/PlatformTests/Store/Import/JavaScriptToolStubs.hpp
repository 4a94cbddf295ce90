#pragma once

#include "../../ChildProcessSupport.hpp"

#include <filesystem>
#include <string>

namespace kestrovane::test {

// A stand-in npm that writes its arguments, working folder, PATH and HOME, one
// a line, to `record`, then exits with `status`.
inline void writeRecordingNpm(const std::filesystem::path& path, const std::filesystem::path& record, int status = 0) {
    std::filesystem::create_directories(path.parent_path());
    writeScript(path, "{ printf '%s\\n' \"$*\"; pwd; printf '%s\\n' \"$PATH\" \"$HOME\"; } > '" + record.string() +
                          "'\nexit " + std::to_string(status) + "\n");
}

// A stand-in esbuild that appends its arguments to `record` and writes a bundle
// to the "--outfile=" path, failing for an entry whose name contains "broken".
inline void writeStubEsbuild(const std::filesystem::path& path, const std::filesystem::path& record) {
    std::filesystem::create_directories(path.parent_path());
    writeScript(path, "printf '%s\\n' \"$*\" >> '" + record.string() +
                          "'\n"
                          "case \"$1\" in *broken*) echo 'syntax error' >&2; exit 1;; esac\n"
                          "for argument in \"$@\"; do case \"$argument\" in --outfile=*) "
                          "printf 'bundle of %s\\n' \"$1\" > \"${argument#--outfile=}\";; esac; done\n");
}

} // namespace kestrovane::test
