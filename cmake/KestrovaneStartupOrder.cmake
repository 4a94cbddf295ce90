# The launcher's start-up code kept together at the front of its text.
#
# The kernel maps a program's code in 64 KB blocks around each page it runs, so the
# functions run at start and in every show, type and hide, scattered over the whole
# executable, made nearly all of its code resident. Compiled one section per function
# and linked by lld in the order of a committed list of those functions (written by
# scripts/update-startup-symbol-order), they fill the first two megabytes of its code
# and the rest stays on disk. The same list then names the compiled QML documents loaded
# by then, in load order, and the small tables start-up reads, which lld places together
# at the front of the read-only data: the documents of features not used yet stay on
# disk too. Without lld 16 the program links as before, unordered.
set(KESTROVANE_STARTUP_SYMBOL_ORDER
  "${PROJECT_SOURCE_DIR}/Sources/KestrovaneComposition/startup-symbol-order.txt")

find_program(KESTROVANE_LLD NAMES ld.lld PATHS /usr/lib/llvm-16/bin NO_DEFAULT_PATH)
if(KESTROVANE_LLD)
  # The compiler runs the `ld.lld` it finds first in a -B folder. An older lld found elsewhere
  # fails the check: it cannot pack relative relocations as GNU ld does here.
  get_filename_component(lld_folder "${KESTROVANE_LLD}" DIRECTORY)
  set(KESTROVANE_LLD_OPTIONS -fuse-ld=lld "-B${lld_folder}/")
  check_linker_flag(CXX "${KESTROVANE_LLD_OPTIONS};LINKER:-z,pack-relative-relocs;LINKER:--symbol-ordering-file=${KESTROVANE_STARTUP_SYMBOL_ORDER}"
    KESTROVANE_LINKER_ORDERS_SYMBOLS)
endif()
if(KESTROVANE_LINKER_ORDERS_SYMBOLS)
  add_compile_options(-ffunction-sections)
else()
  message(STATUS "lld 16 not found or not usable: the launcher's start-up code is linked unordered")
endif()

# kestrovane_order_startup_code(<target>): links <target> with its start-up functions first.
function(kestrovane_order_startup_code target)
  if(NOT KESTROVANE_LINKER_ORDERS_SYMBOLS)
    return()
  endif()
  target_link_options(${target} PRIVATE ${KESTROVANE_LLD_OPTIONS}
    "LINKER:--symbol-ordering-file=${KESTROVANE_STARTUP_SYMBOL_ORDER}"
    # The list names functions of several builds; those not in this one are skipped quietly.
    "LINKER:--no-warn-symbol-ordering")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${KESTROVANE_STARTUP_SYMBOL_ORDER}")
endfunction()

# kestrovane_order_startup_data(<target>): compiles <target> with each data object in its own
# section, so that the list can pick the ones used at start. Meant for a QML module: one array
# per compiled document, most of them loaded only when a feature is first used (Qt builds the
# documents and resources it adds with the module's options).
function(kestrovane_order_startup_data target)
  if(KESTROVANE_LINKER_ORDERS_SYMBOLS)
    target_compile_options(${target} PRIVATE -fdata-sections)
  endif()
endfunction()
