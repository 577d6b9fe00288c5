# Installation: the program folder (executable with Beeld, Data and Geluid)
# under the library folder, a launcher on the PATH, the desktop entry, the
# AppStream metainfo and the hicolor icons; and a Debian package through CPack.
include(GNUInstallDirs)

set(ONTHOUDTAL_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/onthoudtal
    CACHE STRING "Program folder (executable, Beeld, Data, Geluid), relative to the prefix")
set(ONTHOUDTAL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)

install(TARGETS onthoudtal RUNTIME DESTINATION ${ONTHOUDTAL_INSTALL_PROGRAM_DIR})
# Beeld, Data and Geluid as the build lays them beside the executable, except
# the score file: the one in the build folder holds the developer's games, so
# the installed program gets the fresh one from the sources.
install(DIRECTORY ${ONTHOUDTAL_PROGRAM_DIR}/Beeld ${ONTHOUDTAL_PROGRAM_DIR}/Data
                  ${ONTHOUDTAL_PROGRAM_DIR}/Geluid
        DESTINATION ${ONTHOUDTAL_INSTALL_PROGRAM_DIR}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN scores1.dat EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/Data/scores1.dat
        DESTINATION ${ONTHOUDTAL_INSTALL_PROGRAM_DIR}/Data)

# The launcher finds the program folder relative to itself, so the installed
# tree can be moved (a DESTDIR staging folder, another prefix).
if(IS_ABSOLUTE "${ONTHOUDTAL_INSTALL_PROGRAM_DIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(ONTHOUDTAL_LAUNCHER_PROGRAM_DIR ${ONTHOUDTAL_INSTALL_PROGRAM_DIR})
    if(NOT IS_ABSOLUTE "${ONTHOUDTAL_LAUNCHER_PROGRAM_DIR}")
        set(ONTHOUDTAL_LAUNCHER_PROGRAM_DIR ${CMAKE_INSTALL_PREFIX}/${ONTHOUDTAL_LAUNCHER_PROGRAM_DIR})
    endif()
else()
    file(RELATIVE_PATH relative /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ONTHOUDTAL_INSTALL_PROGRAM_DIR})
    set(ONTHOUDTAL_LAUNCHER_PROGRAM_DIR "$here/${relative}")
endif()
configure_file(${ONTHOUDTAL_PACKAGING_DIR}/onthoudtal.in ${CMAKE_BINARY_DIR}/packaging/onthoudtal @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/onthoudtal DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${ONTHOUDTAL_PACKAGING_DIR}/${ONTHOUDTAL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ONTHOUDTAL_PACKAGING_DIR}/${ONTHOUDTAL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${ONTHOUDTAL_PACKAGING_DIR}/icons/${size}x${size}/onthoudtal.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ONTHOUDTAL_APP_ID}.png)
endforeach()
install(FILES ${ONTHOUDTAL_PACKAGING_DIR}/icons/onthoudtal.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ONTHOUDTAL_APP_ID}.svg)

include(${CMAKE_CURRENT_LIST_DIR}/ScoreHelperInstall.cmake)

# Debian package: cpack -G DEB in the build folder gives onthoudtal_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME onthoudtal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number memory game for young children (Dutch)")
set(CPACK_PACKAGE_DESCRIPTION
    "Onthoudtal shows a number of four to seven digits; the child remembers it and types it before a ten-second countdown runs out. The ten best scores are kept with the player's name. All texts are in Dutch.")
set(CPACK_PACKAGE_CONTACT "Onthoudtal-ontwikkelaars <info@veloma.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Named one by one so that the package does not depend on the build machine's
# dpkg-shlibdeps; the fonts serve Arial and the metafile reader, the soundfont
# the music.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libsdl2-2.0-0, libsdl2-mixer-2.0-0, libwmf-0.2-7, libwmflite-0.2-7, fonts-urw-base35, fonts-liberation, timgm6mb-soundfont")
include(CPack)
