# Packaging the Windows build: a zip holding the launcher folder (tesvani.exe,
# the example tesvani.ini and the files its menu opens beside it, a read-me in
# Japanese, the licence) to unpack anywhere, and its SHA-256 checksum file.
include(${PROJECT_SOURCE_DIR}/cmake/package-folder.cmake)

# The read-me and the example's files as Windows text: code page 932 with
# CR LF, for Notepad and Excel on Japanese Windows.
set(windows_text ${CMAKE_CURRENT_BINARY_DIR}/windows-text)
configure_file(${PROJECT_SOURCE_DIR}/resources/readme-win32.txt.in ${windows_text}/utf-8/readme.txt @ONLY)
set(windows_texts)
list(TRANSFORM tesvani_examples PREPEND "${PROJECT_SOURCE_DIR}/resources/examples/" OUTPUT_VARIABLE example_sources)
foreach(text ${windows_text}/utf-8/readme.txt ${example_sources})
  get_filename_component(name ${text} NAME)
  add_custom_command(
    OUTPUT ${windows_text}/${name}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/windows_text.py ${text} ${windows_text}/${name}
    DEPENDS ${text} ${PROJECT_SOURCE_DIR}/cmake/windows_text.py
    VERBATIM
  )
  list(APPEND windows_texts ${windows_text}/${name})
endforeach()
# The licence asks to go with every copy: LICENSE.txt, for Notepad.
add_custom_command(
  OUTPUT ${windows_text}/LICENSE.txt
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/windows_text.py ${PROJECT_SOURCE_DIR}/LICENSE
          ${windows_text}/LICENSE.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/windows_text.py
  VERBATIM
)
add_custom_target(tesvani_windows_texts ALL DEPENDS ${windows_texts} ${windows_text}/LICENSE.txt)
list(REMOVE_ITEM windows_texts ${windows_text}/readme.txt)
tesvani_install_unless_present(launcher ${windows_texts})
install(FILES ${windows_text}/readme.txt ${windows_text}/LICENSE.txt DESTINATION . COMPONENT launcher)

# The same commit gives the same zip wherever it is built: no build folder in
# the program, no link time in its header, and every file dated by the
# changelog's newest entry (or SOURCE_DATE_EPOCH where the build sets it).
target_compile_options(tesvani PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                       -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
target_link_options(tesvani PRIVATE -Wl,--no-insert-timestamp)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(tesvani_source_date $ENV{SOURCE_DATE_EPOCH})
else()
  file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog newest_trailer REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" newest_date "${newest_trailer}")
  execute_process(COMMAND date -u -d "${newest_date}" +%s OUTPUT_VARIABLE tesvani_source_date
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/package-date.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/package-date.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/package-date.cmake)

set(CPACK_PACKAGE_NAME tesvani)
set(CPACK_PACKAGE_VENDOR "Tesvani")
set(CPACK_PACKAGE_CONTACT "Tesvani maintainers <maintainers@users.noreply.c-seed-8ebcf779.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Launcher with a Japanese user interface: ten buttons that open files")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP)
# tesvani-VERSION-win32.zip.sha256 beside the zip, as sha256sum writes it.
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/zip-normalise.cmake)
set(CPACK_TESVANI_PYTHON ${Python3_EXECUTABLE})
set(CPACK_TESVANI_SOURCE ${PROJECT_SOURCE_DIR})
set(CPACK_PACKAGE_FILE_NAME tesvani-${PROJECT_VERSION}-win32)
include(CPack)
