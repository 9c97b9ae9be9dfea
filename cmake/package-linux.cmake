# Installing and packaging the Linux build.
#
# `cmake --install build --prefix DIR` makes DIR a launcher folder: the
# program, its settings file and the example menu's files side by side, with
# the menu entry and icons under DIR/share.
#
# The Debian package (component debian) lays the launcher out as Debian does:
#   /usr/lib/tesvani/tesvani        the program
#   /usr/bin/tesvani                a link to it
#   /usr/lib/tesvani/tesvani.ini    a link to /etc/tesvani/tesvani.ini, the
#                                   site's menu, which the maintainer scripts
#                                   make from /usr/share/tesvani/tesvani.ini
#   /usr/share/tesvani/examples/    the files that default menu opens
# and the menu entry, icons, metainfo, manual page, copyright and changelog.
# scripts/build-deb.sh builds it with Debian's build flags.
include(${PROJECT_SOURCE_DIR}/cmake/package-folder.cmake)

list(TRANSFORM tesvani_examples PREPEND "${PROJECT_SOURCE_DIR}/resources/examples/" OUTPUT_VARIABLE example_files)
tesvani_install_unless_present(launcher ${example_files})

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

# The icons under SHARE, relative to the install prefix.
function(tesvani_install_icons share component)
  install(DIRECTORY ${icon_theme}/ DESTINATION ${share}/icons/hicolor COMPONENT ${component} ${ARGN})
endfunction()

# The folder's entry names the program installed at the prefix.
install(CODE "
  set(desktop_entry_template \"${PROJECT_SOURCE_DIR}/resources/tesvani.desktop.in\")
  set(desktop_entry_staging \"${CMAKE_CURRENT_BINARY_DIR}/desktop-entry/folder\")
  set(desktop_entry_folder share/applications)
  set(desktop_entry_file \"${TESVANI_APP_ID}.desktop\")
  set(TESVANI_APP_ID \"${TESVANI_APP_ID}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/package-desktop-entry.cmake\")"
  COMPONENT desktop)
tesvani_install_icons(share desktop)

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
# Documentation is compressed, with no name or time stamp in it.
function(tesvani_compress source name)
  add_custom_command(
    OUTPUT ${package_staging}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${package_staging}/${name}
    COMMAND gzip -9nf ${package_staging}/${name}
    DEPENDS ${source}
    VERBATIM
  )
endfunction()
tesvani_compress(${PROJECT_SOURCE_DIR}/resources/debian/changelog changelog.Debian)
tesvani_compress(${PROJECT_SOURCE_DIR}/resources/debian/NEWS NEWS.Debian)
tesvani_compress(${package_staging}/man/tesvani.1 tesvani.1)
tesvani_compress(${package_staging}/man/ja/tesvani.1 tesvani.ja.1)
set(compressed ${package_staging}/changelog.Debian.gz ${package_staging}/NEWS.Debian.gz
    ${package_staging}/tesvani.1.gz ${package_staging}/tesvani.ja.1.gz)
add_custom_target(tesvani_package_files ALL DEPENDS ${icons} ${package_staging}/tesvani.ini ${compressed})

install(TARGETS tesvani RUNTIME DESTINATION lib/tesvani COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${package_staging}/lib/tesvani.ini DESTINATION lib/tesvani COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${package_staging}/bin/tesvani DESTINATION bin COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${package_staging}/tesvani.ini DESTINATION share/tesvani COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${example_files} DESTINATION share/tesvani/examples COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${package_staging}/${TESVANI_APP_ID}.desktop DESTINATION share/applications COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${package_staging}/${TESVANI_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT debian EXCLUDE_FROM_ALL)
tesvani_install_icons(share debian EXCLUDE_FROM_ALL)
install(FILES ${package_staging}/tesvani.1.gz DESTINATION share/man/man1 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${package_staging}/tesvani.ja.1.gz RENAME tesvani.1.gz DESTINATION share/man/ja/man1 COMPONENT debian
        EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${package_staging}/changelog.Debian.gz
              ${package_staging}/NEWS.Debian.gz
        DESTINATION share/doc/tesvani COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides RENAME tesvani
        DESTINATION share/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)

# The Debian revision: raised for each package of one upstream version, with
# an entry in resources/debian/changelog.
set(tesvani_debian_revision 1)
# The package's file, for the package tests.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
set_property(GLOBAL PROPERTY TESVANI_DEB_FILE_NAME
             tesvani_${PROJECT_VERSION}-${tesvani_debian_revision}_${deb_architecture}.deb)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL debian)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${tesvani_debian_revision})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "One window shows a heading and ten large buttons. A press opens that\n\
button's file with the desktop's program for it. The captions and files\n\
come from the site's menu, /etc/tesvani/tesvani.ini, which the\n\
administrator edits; a user can keep a menu of their own beside a copy of\n\
the program.")
# dpkg-shlibdeps gives the libraries the program links. GIO it loads at the
# first press, so no link shows it: libglib2.0-0 holds it, at least the
# version it is built against. shared-mime-info tells GIO a file's type, and
# so its program, and IPA Gothic stands in for the layout's Windows fonts.
# The heading's rounded face is a
# recommendation: without it the heading falls back to IPA Gothic and the
# window keeps its layout. Wayland sessions need Qt's Wayland plugin, and
# gvfs serves smb:// and other network locations to GIO.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(REGEX MATCH "^[0-9]+\\.[0-9]+" gio_series "${GIO_VERSION}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libglib2.0-0 (>= ${gio_series}), shared-mime-info, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-motoya-l-maruberi, qt6-wayland, gvfs-backends")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/resources/debian/preinst
  ${PROJECT_SOURCE_DIR}/resources/debian/postinst
  ${PROJECT_SOURCE_DIR}/resources/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
