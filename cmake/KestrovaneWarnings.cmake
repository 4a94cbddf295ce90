# KestrovaneWarnings: the compiler warnings every target of ours builds with, linked
# PRIVATE so they apply to our own sources only. CI turns them into errors.
option(KESTROVANE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(KestrovaneWarnings INTERFACE)
target_compile_options(KestrovaneWarnings INTERFACE -Wall -Wextra)
# GCC takes every source of a unity batch but the first for a header, and warns that a class
# with linkage (a test) derives from one in an anonymous namespace (its fixture).
if(CMAKE_UNITY_BUILD)
  target_compile_options(KestrovaneWarnings INTERFACE -Wno-subobject-linkage)
endif()
if(KESTROVANE_WARNINGS_AS_ERRORS)
  target_compile_options(KestrovaneWarnings INTERFACE -Werror)
endif()
