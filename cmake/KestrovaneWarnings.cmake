# KestrovaneWarnings: the compiler warnings every target of ours builds with, linked
# PRIVATE so they apply to our own sources only. CI turns them into errors.
option(KESTROVANE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(KestrovaneWarnings INTERFACE)
target_compile_options(KestrovaneWarnings INTERFACE -Wall -Wextra)
if(KESTROVANE_WARNINGS_AS_ERRORS)
  target_compile_options(KestrovaneWarnings INTERFACE -Werror)
endif()
