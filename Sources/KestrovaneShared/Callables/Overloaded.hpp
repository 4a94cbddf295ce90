#pragma once

namespace kestrovane {

// Builds one visitor from several lambdas, for std::visit over the case variants.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace kestrovane
