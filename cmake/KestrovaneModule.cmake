# kestrovane_module(<name> [PUBLIC <targets>...] [PRIVATE <targets>...])
# One static library per module, built from every source file in its folder and
# subfolders, except Views/, which holds the module's Qt views as a target of its own.
# PUBLIC: what the module's headers include, which its users get with it; PRIVATE: what
# only its sources use. scripts/check-module-includes holds both to the includes.
function(kestrovane_module name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.hpp")
  list(FILTER sources EXCLUDE REGEX "/Views/")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/Sources")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE KestrovaneWarnings ${ARG_PRIVATE})
endfunction()

# kestrovane_tests(<module> [DEPENDS <targets>...])
# The module's test program: every .cpp in the folder and its subfolders, run through CTest.
function(kestrovane_tests module)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(target ${module}Tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE KestrovaneWarnings)
  target_link_libraries(${target} PRIVATE ${module} KestrovaneTestSupport ${ARG_DEPENDS}
    GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    KESTROVANE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/Tests/Fixtures")
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
