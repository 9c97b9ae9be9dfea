# Run by CPack once the zip is written, before it is copied out and its
# checksum taken: the zip again without what the build machine put in it
# beyond the files (the owner's user and group ids), so that who builds it
# does not change it.
execute_process(COMMAND "${CPACK_TESVANI_PYTHON}" "${CPACK_TESVANI_SOURCE}/cmake/zip_without_owners.py"
                        ${CPACK_PACKAGE_FILES} COMMAND_ERROR_IS_FATAL ANY)
