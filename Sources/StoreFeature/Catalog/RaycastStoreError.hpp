#pragma once

#include <stdexcept>
#include <string>

namespace kestrovane {

// Why the store catalogue could not be built.
class RaycastStoreError : public std::runtime_error {
public:
    enum class Kind { emptyCatalog };

    // No usable extension manifest in the clone at `path`.
    [[nodiscard]] static RaycastStoreError emptyCatalog(const std::string& path);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    RaycastStoreError(Kind kind, const std::string& message, std::string path)
        : std::runtime_error(message), kind_(kind), path_(std::move(path)) {}

    Kind kind_;
    std::string path_;
};

} // namespace kestrovane
