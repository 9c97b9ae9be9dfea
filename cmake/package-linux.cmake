# Installing the Linux build, in one of two layouts (TESVANI_INSTALL_LAYOUT):
#
# folder (the default): `cmake --install build --prefix DIR` makes DIR a
# launcher folder: the program, its settings file and the example menu's
# files side by side, with the menu entry and icons under DIR/share.
#
# debian: the Debian package's layout under /usr, which debian/rules builds:
#   /usr/lib/tesvani/tesvani        the program
#   /usr/bin/tesvani                a link to it
#   /usr/lib/tesvani/tesvani.ini    a link to /etc/tesvani/tesvani.ini, the
#                                   site's menu, which the maintainer scripts
#                                   make from /usr/share/tesvani/tesvani.ini
#   /usr/share/tesvani/examples/    the files that default menu opens
# and the menu entry, icons, metainfo and manual pages; debhelper adds the
# documentation. scripts/build-deb.sh builds the package.
set(TESVANI_INSTALL_LAYOUT folder CACHE STRING
    "What cmake --install makes: folder (a launcher folder) or debian (the Debian package's files under /usr)")
set_property(CACHE TESVANI_INSTALL_LAYOUT PROPERTY STRINGS folder debian)
if(NOT TESVANI_INSTALL_LAYOUT MATCHES "^(folder|debian)$")
  message(FATAL_ERROR "TESVANI_INSTALL_LAYOUT is folder or debian, not ${TESVANI_INSTALL_LAYOUT}")
endif()
if(TESVANI_INSTALL_LAYOUT STREQUAL debian AND NOT CMAKE_INSTALL_PREFIX STREQUAL /usr)
  message(FATAL_ERROR "The debian layout installs under /usr only (the maintainer scripts make "
                      "/etc/tesvani/tesvani.ini), not under ${CMAKE_INSTALL_PREFIX}")
endif()

# The icons, drawn from the one picture at the sizes desktops look for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_theme ${CMAKE_CURRENT_BINARY_DIR}/hicolor)
set(icons)
foreach(size 16 24 32 48 64 128 256)
  set(icon ${icon_theme}/${size}x${size}/apps/${TESVANI_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_theme}/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${icon}
            ${PROJECT_SOURCE_DIR}/resources/tesvani.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/tesvani.svg
    VERBATIM
  )
  list(APPEND icons ${icon})
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/resources/tesvani.svg ${icon_theme}/scalable/apps/${TESVANI_APP_ID}.svg COPYONLY)
add_custom_target(tesvani_icons ALL DEPENDS ${icons})
list(TRANSFORM tesvani_examples PREPEND "${PROJECT_SOURCE_DIR}/resources/examples/" OUTPUT_VARIABLE example_files)

if(TESVANI_INSTALL_LAYOUT STREQUAL folder)
  # A launcher folder lies in a folder of its own; in /usr it would scatter
  # the program, its menu and the examples over the system's folders.
  install(CODE "
    if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/?\$\")
      message(FATAL_ERROR \"\${CMAKE_INSTALL_PREFIX} is a system folder: this build installs a launcher \"
                          \"folder, to be put in a folder of its own. The system layout is the Debian \"
                          \"package's (bash scripts/build-deb.sh).\")
    endif()"
    COMPONENT launcher)
  include(${PROJECT_SOURCE_DIR}/cmake/package-folder.cmake)
  tesvani_install_unless_present(launcher ${example_files})
  # The folder's entry names the program installed at the prefix.
  install(CODE "
    set(desktop_entry_template \"${PROJECT_SOURCE_DIR}/resources/tesvani.desktop.in\")
    set(desktop_entry_staging \"${CMAKE_CURRENT_BINARY_DIR}/desktop-entry/folder\")
    set(desktop_entry_folder share/applications)
    set(desktop_entry_file \"${TESVANI_APP_ID}.desktop\")
    set(TESVANI_APP_ID \"${TESVANI_APP_ID}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/package-desktop-entry.cmake\")"
    COMPONENT desktop)
  install(DIRECTORY ${icon_theme}/ DESTINATION share/icons/hicolor COMPONENT desktop)
  return()
endif()

# The package's own files.
set(package_staging ${CMAKE_CURRENT_BINARY_DIR}/debian)
set(package_share /usr/share/tesvani)
set(desktop_exec tesvani)
set(desktop_path_entry "")
configure_file(${PROJECT_SOURCE_DIR}/resources/tesvani.desktop.in ${package_staging}/${TESVANI_APP_ID}.desktop @ONLY)
# Where the metainfo's screenshots are published: see docs/packaging.md.
set(tesvani_screenshot_url https://c-seed-8ebcf779.example/tesvani/screenshots)
configure_file(${PROJECT_SOURCE_DIR}/resources/tesvani.metainfo.xml.in
               ${package_staging}/${TESVANI_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/tesvani.1.in ${package_staging}/man/tesvani.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/tesvani.ja.1.in ${package_staging}/man/ja/tesvani.1 @ONLY)
file(MAKE_DIRECTORY ${package_staging}/bin ${package_staging}/lib)
file(CREATE_LINK ../lib/tesvani/tesvani ${package_staging}/bin/tesvani SYMBOLIC)
file(CREATE_LINK /etc/tesvani/tesvani.ini ${package_staging}/lib/tesvani.ini SYMBOLIC)

list(JOIN tesvani_examples "," examples)
add_custom_command(
  OUTPUT ${package_staging}/tesvani.ini
  COMMAND ${CMAKE_COMMAND} -Dexample_menu=${PROJECT_SOURCE_DIR}/resources/tesvani.ini
          -Dexamples=${examples} -Dexamples_folder=${package_share}/examples
          -Dmenu_output=${package_staging}/tesvani.ini
          -P ${PROJECT_SOURCE_DIR}/cmake/installed-menu.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/tesvani.ini ${PROJECT_SOURCE_DIR}/cmake/installed-menu.cmake
  VERBATIM
)
add_custom_target(tesvani_package_files ALL DEPENDS ${package_staging}/tesvani.ini)

install(TARGETS tesvani RUNTIME DESTINATION lib/tesvani)
install(FILES ${package_staging}/lib/tesvani.ini DESTINATION lib/tesvani)
install(FILES ${package_staging}/bin/tesvani DESTINATION bin)
install(FILES ${package_staging}/tesvani.ini DESTINATION share/tesvani)
install(FILES ${example_files} DESTINATION share/tesvani/examples)
install(FILES ${package_staging}/${TESVANI_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${package_staging}/${TESVANI_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${icon_theme}/ DESTINATION share/icons/hicolor)
install(FILES ${package_staging}/man/tesvani.1 DESTINATION share/man/man1)
install(FILES ${package_staging}/man/ja/tesvani.1 DESTINATION share/man/ja/man1)
