#pragma once

#include <string_view>

// What the code needs to know of Correo Argentino's web site, in one place.
namespace kestrovane::correoArgentino {

inline constexpr std::string_view webHost = "www.correoargentino.com.ar";
// Links whose host contains this are carrier links.
inline constexpr std::string_view linkDomain = "correoargentino.com.ar";
inline constexpr std::string_view providerID = "correo-argentino";

} // namespace kestrovane::correoArgentino
