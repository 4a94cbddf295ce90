# Every QML module's qmldir, type information and QML copies go under one folder of the
# build, where qmllint and qmlcachegen find the modules a file imports.
set(QT_QML_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/qml")

# kestrovane_qml_module(<target> URI <uri> [DEPENDENCIES <modules>...] QML_FILES <files>...)
# Makes the library <target> the QML module <uri>: its QML files compiled ahead of time,
# its QML_ELEMENT types registered, and a <target>_qmllint target that checks the files.
# The module lives at qrc:/qt/qml/<uri as a path>/ with every QML file at its root,
# whichever folder the file sits in. The library is its own plugin, so linking it is
# all a program needs to load the module. DEPENDENCIES names the modules describing the
# base classes of the module's C++ types, Qt's or our own, which qmllint and qmlcachegen
# read.
function(kestrovane_qml_module target)
  cmake_parse_arguments(ARG "" "URI" "DEPENDENCIES;QML_FILES" ${ARGN})
  foreach(file IN LISTS ARG_QML_FILES)
    get_filename_component(name "${file}" NAME)
    set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
  endforeach()
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    PLUGIN_TARGET ${target}
    DEPENDENCIES ${ARG_DEPENDENCIES}
    QML_FILES ${ARG_QML_FILES})
  kestrovane_order_startup_data(${target})
  # Qt marks only the plugin targets it creates itself as static plugins.
  target_compile_definitions(${target} PRIVATE QT_STATICPLUGIN)

  # The generated type registration includes each type's header by its bare file name
  # (QTBUG-93443), so it is compiled with every folder of the target's headers.
  get_target_property(headers ${target} SOURCES)
  list(FILTER headers INCLUDE REGEX "\\.hpp$")
  set(header_dirs)
  foreach(header IN LISTS headers)
    get_filename_component(header_dir "${header}" DIRECTORY)
    list(APPEND header_dirs "${header_dir}")
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)
  string(TOLOWER "${target}_qmltyperegistrations.cpp" registration)
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${registration}"
    PROPERTIES INCLUDE_DIRECTORIES "${header_dirs}")
endfunction()
