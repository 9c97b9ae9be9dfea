# 32-bit Windows: the system's profile reader and shell, the Win32 window, and
# the resources (icon, manifest, version record).
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_library(tesvani_ui_win32 STATIC
  ui/win32/application.cpp
  ui/win32/aside.cpp
  ui/win32/button.cpp
  ui/win32/color.cpp
  ui/win32/font.cpp
  ui/win32/form.cpp
  ui/win32/label.cpp
  ui/win32/message_box.cpp
  ui/win32/screen.cpp
)
tesvani_headers(tesvani_ui_win32 PRIVATE ui/win32)
target_link_libraries(tesvani_ui_win32 PUBLIC tesvani_ui_interface user32 gdi32 uxtheme uuid)

# The system's own path, profile reader (GetPrivateProfileStringA, with the
# project's own reader for UTF-8 files) and shell.
add_library(tesvani_platform STATIC
  platform/win32/own_path.cpp
  platform/win32/path_syntax.cpp
  platform/win32/profile_reader.cpp
  platform/win32/shell_open.cpp
)
target_link_libraries(tesvani_platform PUBLIC tesvani_platform_interface tesvani_settings_reader)

# The icon is drawn from the same picture as the Linux icons, at the sizes
# Explorer, the title bar and the taskbar show at 100 to 200 percent.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(tesvani_icon ${CMAKE_CURRENT_BINARY_DIR}/resources/tesvani.ico)
set(tesvani_icon_pictures)
foreach(size 16 20 24 32 40 48 64 256)
  set(picture ${CMAKE_CURRENT_BINARY_DIR}/resources/icon/${size}.png)
  add_custom_command(
    OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/resources/icon
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${picture}
            ${PROJECT_SOURCE_DIR}/resources/tesvani.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/tesvani.svg
    VERBATIM
  )
  list(APPEND tesvani_icon_pictures ${picture})
endforeach()
add_custom_command(
  OUTPUT ${tesvani_icon}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/png_to_ico.py ${tesvani_icon} ${tesvani_icon_pictures}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/png_to_ico.py ${tesvani_icon_pictures}
  COMMENT "Making the application icon"
  VERBATIM
)
# The version record and the manifest carry the project's version as
# Windows writes it, four numbers.
set(tesvani_windows_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." ", " tesvani_windows_version_numbers ${tesvani_windows_version})
# The copyright holder and years as the package's copyright file names them.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/copyright tesvani_copyright LIMIT_COUNT 1 REGEX "^Copyright: ")
string(REGEX REPLACE "^Copyright: ([0-9, -]+) (.+)$" "\\1;\\2" tesvani_copyright "${tesvani_copyright}")
list(GET tesvani_copyright 0 tesvani_copyright_years)
list(GET tesvani_copyright 1 tesvani_copyright_holder)
set(tesvani_rc ${CMAKE_CURRENT_BINARY_DIR}/resources/tesvani.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/tesvani.rc.in ${tesvani_rc} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/tesvani.manifest.in ${CMAKE_CURRENT_BINARY_DIR}/resources/tesvani.manifest @ONLY)
set_source_files_properties(${tesvani_rc} PROPERTIES
  OBJECT_DEPENDS
  "${tesvani_icon};${CMAKE_CURRENT_BINARY_DIR}/resources/tesvani.manifest;${PROJECT_SOURCE_DIR}/resources/common-controls.manifest")

add_executable(tesvani WIN32 tesvani.cpp ${tesvani_rc} ${tesvani_icon})
target_include_directories(tesvani PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/resources ${PROJECT_SOURCE_DIR}/resources)
target_link_libraries(tesvani PRIVATE tesvani_core tesvani_platform tesvani_ui_win32)
# Terminal-server aware: on a Remote Desktop server Windows then runs it as
# it is, without the shims for programs that predate such servers (their INI
# files and registry keys redirected into each user's own Windows folder).
target_link_options(tesvani PRIVATE -Wl,--tsaware)
set_target_properties(tesvani PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Installing and the zip.
include(${PROJECT_SOURCE_DIR}/cmake/package-win32.cmake)
