# The Linux desktop: Qt 6 Widgets for the class library, with XCB's header;
# the project's own settings reader, GIO and /proc for the platform pieces.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GIO REQUIRED gio-unix-2.0)
pkg_check_modules(XCB REQUIRED xcb)

add_library(tesvani_ui_qt STATIC
  ui/qt/application.cpp
  ui/qt/aside.cpp
  ui/qt/button.cpp
  ui/qt/color.cpp
  ui/qt/display.cpp
  ui/qt/font.cpp
  ui/qt/form.cpp
  ui/qt/label.cpp
  ui/qt/message_box.cpp
  ui/qt/password_dialog.cpp
  ui/qt/screen.cpp
  ui/qt/x_settings.cpp
  ui/qt/xcb.cpp
)
tesvani_headers(tesvani_ui_qt PRIVATE ui/qt)
target_link_libraries(tesvani_ui_qt PUBLIC tesvani_ui_interface Qt6::Widgets)
# It compiles against XCB's header and takes the functions from the library
# Qt's X11 platform loads.
target_include_directories(tesvani_ui_qt SYSTEM PRIVATE ${XCB_INCLUDE_DIRS})
target_link_libraries(tesvani_ui_qt PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(tesvani_ui_qt PRIVATE TESVANI_APP_ID="${TESVANI_APP_ID}")
# The application icon as ":/tesvani.png", and the window's as its pixels,
# decoded at build time.
qt_add_resources(tesvani_ui_qt tesvani_icon
  PREFIX "/"
  BASE ${PROJECT_SOURCE_DIR}/resources
  FILES ${PROJECT_SOURCE_DIR}/resources/tesvani.png
)
add_executable(window_icon_pixels ui/qt/window_icon_pixels.cpp)
target_link_libraries(window_icon_pixels PRIVATE Qt6::Gui)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/window_icon_pixels.h
  COMMAND window_icon_pixels ${PROJECT_SOURCE_DIR}/resources/tesvani.png
    ${CMAKE_CURRENT_BINARY_DIR}/window_icon_pixels.h
  DEPENDS window_icon_pixels ${PROJECT_SOURCE_DIR}/resources/tesvani.png
  COMMENT "Decoding the window icon")
target_sources(tesvani_ui_qt PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/window_icon_pixels.h)
target_include_directories(tesvani_ui_qt PRIVATE ${CMAKE_CURRENT_BINARY_DIR})

# The shell stand-in tells the launcher why an open failed, for the launcher
# to show. It compiles against GIO's headers but loads the library itself at
# the first open, so that start-up does not load it.
add_library(tesvani_platform STATIC
  platform/linux/gio.cpp
  platform/linux/launch.cpp
  platform/linux/menu_value.cpp
  platform/linux/own_path.cpp
  platform/linux/path_syntax.cpp
  platform/linux/profile_reader.cpp
  platform/linux/reasons.cpp
  platform/linux/shell_open.cpp
)
tesvani_headers(tesvani_platform PRIVATE platform/linux)
# The one way functions are taken from a library at run time, for GIO here
# and for libxcb in the class library.
tesvani_headers(tesvani_platform_interface INTERFACE platform/loaded_functions.h)
target_include_directories(tesvani_platform SYSTEM PRIVATE ${GIO_INCLUDE_DIRS})
target_compile_options(tesvani_platform PRIVATE ${GIO_CFLAGS_OTHER})
target_link_libraries(tesvani_platform PUBLIC tesvani_platform_interface tesvani_settings_reader)
target_link_libraries(tesvani_platform PRIVATE ${CMAKE_DL_LIBS})

add_executable(tesvani tesvani.cpp)
target_link_libraries(tesvani PRIVATE tesvani_core tesvani_platform tesvani_ui_qt)
set_target_properties(tesvani PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Installing and the Debian package.
include(${PROJECT_SOURCE_DIR}/cmake/package-linux.cmake)
