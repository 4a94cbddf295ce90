# KESTROVANE_MAIN_THREAD_CHECKS keeps assertMainThread() in builds with NDEBUG, where it
# would otherwise compile to nothing, so the optimised build the tests run still stops at
# a session entered off the main thread. `make test` and CI turn it on; `make run` and
# `make install` build without it.
option(KESTROVANE_MAIN_THREAD_CHECKS "Keep the main-thread checks in builds with NDEBUG" OFF)

# kestrovane_main_thread_checks(<target>)
# Gives <target> and its users the generated header that carries the choice. A header
# rather than a compile definition, so switching the option rebuilds only the files that
# check their thread.
function(kestrovane_main_thread_checks target)
  set(generated_dir "${PROJECT_BINARY_DIR}/Generated")
  if(KESTROVANE_MAIN_THREAD_CHECKS)
    set(always_on 1)
  else()
    set(always_on 0)
  endif()
  file(CONFIGURE OUTPUT "${generated_dir}/KestrovaneShared/Async/MainThreadChecksOption.hpp" CONTENT
    "#pragma once\n\n// Generated from the build option KESTROVANE_MAIN_THREAD_CHECKS.\n#define KESTROVANE_MAIN_THREAD_CHECKS_ALWAYS_ON ${always_on}\n")
  target_include_directories(${target} PUBLIC "${generated_dir}")
endfunction()
