# Run at build time: writes the installed default menu, menu_output, from the
# example menu, example_menu (code page 932, CR LF): the same menu in UTF-8
# with LF, as Linux editors save it, where each of the example's files
# (examples, comma-separated) is named by its absolute path in
# examples_folder, so that the menu works from any working folder.
execute_process(COMMAND iconv -f CP932 -t UTF-8 INPUT_FILE "${example_menu}"
                OUTPUT_VARIABLE menu RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${example_menu}: not code page 932 text")
endif()
string(REPLACE "\r\n" "\n" menu "${menu}")
string(REPLACE "," ";" examples "${examples}")
foreach(example IN LISTS examples)
  string(REPLACE "=${example}\n" "=${examples_folder}/${example}\n" menu "${menu}")
endforeach()
file(WRITE "${menu_output}" "${menu}")
