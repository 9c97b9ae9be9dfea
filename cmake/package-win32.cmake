# Packaging the Windows build: a zip holding the launcher folder (tesvani.exe,
# the example tesvani.ini beside it, a read-me in Japanese) to unpack anywhere.
include(${PROJECT_SOURCE_DIR}/cmake/package-folder.cmake)

# Code page 932 with CR LF, for Notepad on Japanese Windows.
install(FILES ${PROJECT_SOURCE_DIR}/resources/readme-win32.txt DESTINATION . RENAME readme.txt COMPONENT launcher)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME tesvani-${PROJECT_VERSION}-win32)
include(CPack)
