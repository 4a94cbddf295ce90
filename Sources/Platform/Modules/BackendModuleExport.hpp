#pragma once

// Marks a back-end module's one factory function, the only symbol the module shows;
// modules are built with hidden visibility.
#define KESTROVANE_BACKEND_MODULE_FACTORY extern "C" __attribute__((visibility("default")))
