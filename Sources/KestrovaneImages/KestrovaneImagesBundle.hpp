#pragma once

#include <optional>
#include <string>

namespace kestrovane::KestrovaneImagesBundle {

// The images module's resources are compiled into the program under this bundle's name.
inline constexpr const char* name = "KestrovaneImages.bundle";

// The path Qt opens for the resource `name`.`extension`, when the program holds it.
[[nodiscard]] std::optional<std::string> resourcePath(const std::string& resource, const std::string& extension);

} // namespace kestrovane::KestrovaneImagesBundle
