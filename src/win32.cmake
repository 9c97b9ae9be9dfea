# 32-bit Windows: the system's profile reader and shell, the Win32 window, and
# the resources (icon, manifest, version record).
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

tesvani_add_library(tesvani_ui_win32
  ui/win32/application.cpp
  ui/win32/button.cpp
  ui/win32/color.cpp
  ui/win32/font.cpp
  ui/win32/form.cpp
  ui/win32/label.cpp
  ui/win32/message_box.cpp
  ui/win32/password_dialog.cpp
  ui/win32/screen.cpp
)
target_link_libraries(tesvani_ui_win32 PUBLIC tesvani_ui_interface user32 gdi32 comctl32 uxtheme ole32)

# The system's own path, profile reader (GetPrivateProfileStringA, with the
# project's own reader for UTF-8 files) and shell.
tesvani_add_library(tesvani_platform
  platform/win32/own_path.cpp
  platform/win32/path_syntax.cpp
  platform/win32/profile_reader.cpp
  platform/win32/shell_open.cpp
)
target_link_libraries(tesvani_platform PUBLIC tesvani_platform_interface tesvani_settings_reader shell32)

# The icon comes from the project's picture.
set(tesvani_icon ${CMAKE_CURRENT_BINARY_DIR}/resources/tesvani.ico)
add_custom_command(
  OUTPUT ${tesvani_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/resources
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/png_to_ico.py
          ${PROJECT_SOURCE_DIR}/resources/tesvani.png ${tesvani_icon}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/png_to_ico.py ${PROJECT_SOURCE_DIR}/resources/tesvani.png
  COMMENT "Making the application icon"
  VERBATIM
)
# The version record and the manifest carry the project's version as
# Windows writes it, four numbers.
set(tesvani_windows_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." ", " tesvani_windows_version_numbers ${tesvani_windows_version})
set(tesvani_rc ${CMAKE_CURRENT_BINARY_DIR}/resources/tesvani.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/tesvani.rc.in ${tesvani_rc} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/tesvani.manifest.in ${CMAKE_CURRENT_BINARY_DIR}/resources/tesvani.manifest @ONLY)
set_source_files_properties(${tesvani_rc} PROPERTIES
  OBJECT_DEPENDS "${tesvani_icon};${CMAKE_CURRENT_BINARY_DIR}/resources/tesvani.manifest")

add_executable(tesvani WIN32 tesvani.cpp ${tesvani_rc} ${tesvani_icon})
target_include_directories(tesvani PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/resources)
target_link_libraries(tesvani PRIVATE tesvani_core tesvani_platform tesvani_ui_win32)
set_target_properties(tesvani PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Installing and the zip.
include(${PROJECT_SOURCE_DIR}/cmake/package-win32.cmake)
