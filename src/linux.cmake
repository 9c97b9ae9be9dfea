# The Linux desktop: the project's own settings reader, GIO for opening files,
# Qt 6 Widgets for the window.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)

# Reading settings files: used by the program and by the tests alike.
tesvani_add_library(tesvani_settings_reader
  ini/read_value.cpp
  ini/utf16.cpp
  ini/utf8.cpp
  ini/value_finder.cpp
  platform/linux/codepage.cpp
  platform/linux/profile_reader.cpp
)

tesvani_add_library(tesvani_ui_qt
  ui/qt/application.cpp
  ui/qt/button.cpp
  ui/qt/form.cpp
  ui/qt/label.cpp
  ui/qt/message_box.cpp
)
target_link_libraries(tesvani_ui_qt PUBLIC Qt6::Widgets)
target_compile_definitions(tesvani_ui_qt PRIVATE TESVANI_APP_ID="${tesvani_app_id}")
# The application icon, also the window's, as ":/tesvani.png".
qt_add_resources(tesvani_ui_qt tesvani_icon
  PREFIX "/"
  BASE ${PROJECT_SOURCE_DIR}/resources
  FILES ${PROJECT_SOURCE_DIR}/resources/tesvani.png
)

tesvani_add_library(tesvani_desktop
  platform/linux/own_path.cpp
  platform/linux/shell_open.cpp
)
target_link_libraries(tesvani_desktop PUBLIC PkgConfig::GIO Qt6::Widgets)

add_executable(tesvani tesvani.cpp)
target_link_libraries(tesvani PRIVATE tesvani_core tesvani_ui_qt tesvani_desktop tesvani_settings_reader)
set_target_properties(tesvani PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Installing and the Debian package.
include(${PROJECT_SOURCE_DIR}/cmake/package-linux.cmake)
