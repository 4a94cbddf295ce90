#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace kestrovane::test {

// Everything below `root` as relative path → file bytes; folders end in "/"
// and map to "". Compares whole folder states in one expectation.
inline std::map<std::string, std::string> folderTree(const std::filesystem::path& root) {
    std::map<std::string, std::string> tree;
    if (!std::filesystem::exists(root)) {
        return tree;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto relative = entry.path().lexically_relative(root).string();
        if (entry.is_directory()) {
            tree[relative + "/"] = "";
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            tree[relative] = bytes.str();
        }
    }
    return tree;
}

} // namespace kestrovane::test
