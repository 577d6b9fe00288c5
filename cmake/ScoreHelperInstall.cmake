# The shared top 10: onthoudtal-scores in the program folder, and the package's
# maintainer scripts that make it setgid games and lay the folder it writes
# (ONTHOUDTAL_SHARED_SCORE_DIR) with its first score file. Included before
# CPack is, as it adds to the package's control files.
install(TARGETS onthoudtal-scores RUNTIME DESTINATION ${ONTHOUDTAL_INSTALL_PROGRAM_DIR})

if(NOT DEFINED CPACK_PACKAGING_INSTALL_PREFIX)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
if(IS_ABSOLUTE "${ONTHOUDTAL_INSTALL_PROGRAM_DIR}")
    set(packaged_program_dir ${ONTHOUDTAL_INSTALL_PROGRAM_DIR})
else()
    set(packaged_program_dir ${CPACK_PACKAGING_INSTALL_PREFIX}/${ONTHOUDTAL_INSTALL_PROGRAM_DIR})
endif()
set(ONTHOUDTAL_SCOREHELPER_PATH ${packaged_program_dir}/onthoudtal-scores)
set(ONTHOUDTAL_FRESH_SCORES_PATH ${packaged_program_dir}/Data/scores1.dat)
foreach(script postinst postrm)
    configure_file(${PROJECT_SOURCE_DIR}/scorehelper/debian/${script}.in
                   ${CMAKE_BINARY_DIR}/packaging/debian/${script} @ONLY)
    list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/debian/${script})
endforeach()
# Maintainer scripts 0755, other control files 0644, as dpkg expects.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
