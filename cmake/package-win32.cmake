# Packaging the Windows build: a zip holding the launcher folder (tesvani.exe,
# the example tesvani.ini and the files its menu opens beside it, a read-me in
# Japanese) to unpack anywhere.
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
add_custom_target(tesvani_windows_texts ALL DEPENDS ${windows_texts})
list(REMOVE_ITEM windows_texts ${windows_text}/readme.txt)
tesvani_install_unless_present(launcher ${windows_texts})
install(FILES ${windows_text}/readme.txt DESTINATION . COMPONENT launcher)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME tesvani-${PROJECT_VERSION}-win32)
include(CPack)
