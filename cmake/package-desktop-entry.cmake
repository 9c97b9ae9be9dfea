# Run at install time: writes the menu entry of the launcher folder installed
# at CMAKE_INSTALL_PREFIX into desktop_entry_folder (relative to the prefix
# unless absolute), as desktop_entry_file. Exec names the installed program;
# Path is its folder, as the example menu names its files relative to the
# working folder.
get_filename_component(folder "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(program "${folder}/tesvani")

# Exec's own quoting (quotes around an argument with reserved characters, a
# backslash before " ` $ and \ inside them, % doubled), then, as for every
# string value, each backslash doubled.
if(program MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
  set(program "\"${program}\"")
endif()
string(REPLACE "%" "%%" program "${program}")
string(REPLACE "\\" "\\\\" desktop_exec "${program}")
string(REPLACE "\\" "\\\\" desktop_path "${folder}")
set(desktop_path_entry "\nPath=${desktop_path}")

if(NOT IS_ABSOLUTE "${desktop_entry_folder}")
  set(desktop_entry_folder "${CMAKE_INSTALL_PREFIX}/${desktop_entry_folder}")
endif()
configure_file("${desktop_entry_template}" "${desktop_entry_staging}/${desktop_entry_file}" @ONLY)
file(INSTALL DESTINATION "${desktop_entry_folder}" TYPE FILE FILES "${desktop_entry_staging}/${desktop_entry_file}")
