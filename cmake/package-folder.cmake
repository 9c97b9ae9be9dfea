# The launcher folder that `cmake --install` makes and the zip carries: the
# program with its settings file beside it. Once installed, the settings file
# is the user's menu, so an install never replaces one that is there.

# Installs each of FILES into the folder unless a file of that name is there.
function(tesvani_install_unless_present component)
  foreach(file IN LISTS ARGN)
    get_filename_component(name "${file}" NAME)
    install(CODE "
      if(EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${name}\")
        message(STATUS \"Keeping: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${name}\")
      else()
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}\" TYPE FILE FILES \"${file}\")
      endif()"
      COMPONENT ${component})
  endforeach()
endfunction()

install(TARGETS tesvani RUNTIME DESTINATION . COMPONENT launcher)
tesvani_install_unless_present(launcher "${PROJECT_SOURCE_DIR}/resources/tesvani.ini")

