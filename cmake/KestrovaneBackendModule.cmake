include(GNUInstallDirs)

# kestrovane_backend_module(<library> MODULE <module> ENTRY <file> SOURCES <files>...
#                           [PUBLIC <targets>...] [PRIVATE <targets>...])
# A heavy back-end of the program twice: the static library <library>, which the tests
# link, and the shared module <module>.so around it, whose one exported factory (in
# ENTRY) the program loads when a feature first needs it, keeping the back-end's
# libraries out of every start. The module is built next to the program and installed
# to <libdir>/kestrovane, the two places the program looks. PUBLIC and PRIVATE are as in
# kestrovane_module; every back-end links KestrovaneBackendModules, which holds the
# factory's type it implements.
function(kestrovane_backend_module library)
  cmake_parse_arguments(ARG "" "MODULE;ENTRY" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${library} STATIC ${ARG_SOURCES})
  target_include_directories(${library} PUBLIC "${PROJECT_SOURCE_DIR}/Sources")
  target_link_libraries(${library} PUBLIC KestrovaneBackendModules ${ARG_PUBLIC}
    PRIVATE KestrovaneWarnings ${ARG_PRIVATE})
  set_target_properties(${library} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC ON)

  add_library(${ARG_MODULE} MODULE ${ARG_ENTRY})
  target_link_libraries(${ARG_MODULE} PRIVATE KestrovaneWarnings ${library})
  set_target_properties(${ARG_MODULE} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY "$<TARGET_FILE_DIR:kestrovane>")
  # Only the factory is exported, and an unresolved symbol fails this link rather
  # than the program's first use of the module.
  target_link_options(${ARG_MODULE} PRIVATE "LINKER:--exclude-libs,ALL" "LINKER:--no-undefined")
  install(TARGETS ${ARG_MODULE} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/kestrovane")
  set_property(GLOBAL APPEND PROPERTY KESTROVANE_BACKEND_MODULES ${ARG_MODULE})
endfunction()
