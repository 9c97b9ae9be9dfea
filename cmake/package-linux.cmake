# Installing and packaging the Linux build. `cmake --install --prefix DIR`
# makes DIR a launcher folder: the program, its settings file and the example
# menu's files side by side, with the menu entry and icons under DIR/share.
# The Debian package puts that folder in /opt/tesvani and the menu entry and
# icons under /usr/share, where menus and taskbars look.
include(${PROJECT_SOURCE_DIR}/cmake/package-folder.cmake)

list(TRANSFORM tesvani_examples PREPEND "${PROJECT_SOURCE_DIR}/resources/examples/" OUTPUT_VARIABLE example_files)
tesvani_install_unless_present(launcher ${example_files})

# The menu entry and the icons under SHARE: relative to the install prefix, or
# absolute. The entry names the program installed at the prefix.
function(tesvani_install_desktop_files share component)
  install(CODE "
    set(desktop_entry_template \"${PROJECT_SOURCE_DIR}/resources/tesvani.desktop.in\")
    set(desktop_entry_staging \"${CMAKE_CURRENT_BINARY_DIR}/desktop-entry/${component}\")
    set(desktop_entry_folder \"${share}/applications\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/package-desktop-entry.cmake\")"
    COMPONENT ${component} ${ARGN})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/tesvani.png
          DESTINATION ${share}/icons/hicolor/32x32/apps COMPONENT ${component} ${ARGN})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/tesvani.svg
          DESTINATION ${share}/icons/hicolor/scalable/apps COMPONENT ${component} ${ARGN})
endfunction()
tesvani_install_desktop_files(share desktop)
# Only the package installs into the system's menus.
tesvani_install_desktop_files(/usr/share system_menu EXCLUDE_FROM_ALL)

set(tesvani_package_folder /opt/tesvani)
set(CPACK_GENERATOR DEB)
# The entry's Exec and Path are written at install time from the prefix, so
# the package's staging install must see the real prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${tesvani_package_folder})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL launcher system_menu)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "One window shows a heading and ten large buttons. A press opens that\n\
button's file with the desktop's program for it. The captions and files\n\
come from the settings file ${tesvani_package_folder}/tesvani.ini (code page 932).")
# Qt and GLib for the program; shared-mime-info tells GIO a file's type, and
# so its program; the fonts stand in for the layout's Windows fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libgcc-s1, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libglib2.0-0 (>= 2.74), shared-mime-info, fonts-ipafont-gothic, fonts-motoya-l-maruberi")

# The menu and the example files are kept across upgrades like any edited
# configuration.
list(TRANSFORM tesvani_examples PREPEND "${tesvani_package_folder}/" OUTPUT_VARIABLE conffiles)
list(PREPEND conffiles ${tesvani_package_folder}/tesvani.ini)
list(JOIN conffiles "\n" conffiles)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles "${conffiles}\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
