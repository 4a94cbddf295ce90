#pragma once

#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kestrovane::test {

// Compares `text` with "Fixtures/store/import-golden/<name>"; on a difference
// the text is left in the test temporary folder for review.
inline void expectMatchesGolden(const std::string& text, const std::string& name) {
    const auto golden = std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "store" / "import-golden" / name;
    if (readFile(golden) != text) {
        const auto actual = std::filesystem::path(::testing::TempDir()) / name;
        std::ofstream(actual, std::ios::binary) << text;
        ADD_FAILURE() << "The text differs from " << golden << "; what is written now is in " << actual;
    }
}

} // namespace kestrovane::test
