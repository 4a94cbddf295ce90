#include "KestrovaneComposition/Application/ApplicationCoordinator.hpp"

#include "KestrovaneShared/Time/Clock.hpp"

// Kept apart so that only the program, which defines the composition root, links it.
namespace kestrovane {

std::shared_ptr<ApplicationCoordinator> ApplicationCoordinator::live() {
    static const SystemClock clock;
    return compose(&AppDependencies::live, clock);
}

} // namespace kestrovane
