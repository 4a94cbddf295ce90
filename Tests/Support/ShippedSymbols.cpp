#include "Support/ShippedSymbols.hpp"

#include <filesystem>

namespace kestrovane::test {

std::vector<std::string> symbolsWithoutDrawing(const std::set<std::string>& names) {
    // Every drawing in this folder is compiled into the program.
    const std::filesystem::path drawings = KESTROVANE_SYMBOLS_DIR;
    std::vector<std::string> missing;
    for (const auto& name : names) {
        if (name.empty() || name.find('/') != std::string::npos ||
            !std::filesystem::is_regular_file(drawings / (name + ".svg"))) {
            missing.push_back(name);
        }
    }
    return missing;
}

} // namespace kestrovane::test
