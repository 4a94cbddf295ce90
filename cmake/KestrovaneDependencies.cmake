# Every third-party library the project links, found once for all modules.
find_package(PkgConfig REQUIRED)
find_package(ICU 72 REQUIRED COMPONENTS uc i18n data)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)
find_package(uriparser 0.9 REQUIRED CONFIG)
find_package(GTest REQUIRED)
pkg_check_modules(CMARK_GFM REQUIRED IMPORTED_TARGET libcmark-gfm)
find_library(CMARK_GFM_EXTENSIONS_LIBRARY NAMES cmark-gfm-extensions REQUIRED)
find_library(CLD2_LIBRARY NAMES cld2 REQUIRED)
find_path(CLD2_INCLUDE_DIR NAMES cld2/public/compact_lang_det.h REQUIRED)
if(KESTROVANE_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# Only Sources/Platform, the view folders and the composition module use these.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets DBus Network Qml Quick QuickControls2 Svg Multimedia ShaderTools)
# Our own signal type has emit() and slots; Qt code writes Q_SIGNALS, Q_SLOTS and Q_EMIT.
add_compile_definitions(QT_NO_KEYWORDS)
find_package(CURL REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-keysyms xcb-ewmh xcb-shape xtst x11-xcb xi)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET atspi-2 gobject-2.0)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
pkg_check_modules(LIBECAL REQUIRED IMPORTED_TARGET libecal-2.0)
# GSettings through GIO (the desktops' keybindings): in-process reads that skip the
# schemas a desktop does not install, where a `gsettings` process per read would not;
# tests read fixture schemas over GIO's memory backend.
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
find_path(HTTPLIB_INCLUDE_DIR NAMES httplib.h REQUIRED)
