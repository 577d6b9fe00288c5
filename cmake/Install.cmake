# Installation: the program folder (executable and audio module with Beeld,
# Data and Geluid)
# under the library folder, a launcher where Debian puts games, the desktop
# entry, the AppStream metainfo, the hicolor icons, the manual page and the
# copyright and changelog; and a Debian package through CPack.
include(GNUInstallDirs)

set(ONTHOUDTAL_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/onthoudtal
    CACHE STRING "Program folder (executable, Beeld, Data, Geluid), relative to the prefix")
# Debian's policy puts the commands of games in /usr/games, which is on every
# user's PATH; a home install may rather use bin.
set(ONTHOUDTAL_INSTALL_LAUNCHER_DIR games
    CACHE STRING "Folder of the launcher, relative to the prefix")
set(ONTHOUDTAL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)

install(TARGETS onthoudtal RUNTIME DESTINATION ${ONTHOUDTAL_INSTALL_PROGRAM_DIR})
# The audio, progress-window and school-server modules beside it, where the
# program looks for them; modules to be loaded, not run, so not executable.
install(TARGETS onthoudtal-audio onthoudtal-voortgang onthoudtal-school LIBRARY DESTINATION ${ONTHOUDTAL_INSTALL_PROGRAM_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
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
if(IS_ABSOLUTE "${ONTHOUDTAL_INSTALL_PROGRAM_DIR}" OR IS_ABSOLUTE "${ONTHOUDTAL_INSTALL_LAUNCHER_DIR}")
    set(ONTHOUDTAL_LAUNCHER_PROGRAM_DIR ${ONTHOUDTAL_INSTALL_PROGRAM_DIR})
    if(NOT IS_ABSOLUTE "${ONTHOUDTAL_LAUNCHER_PROGRAM_DIR}")
        set(ONTHOUDTAL_LAUNCHER_PROGRAM_DIR ${CMAKE_INSTALL_PREFIX}/${ONTHOUDTAL_LAUNCHER_PROGRAM_DIR})
    endif()
else()
    file(RELATIVE_PATH relative /prefix/${ONTHOUDTAL_INSTALL_LAUNCHER_DIR}
         /prefix/${ONTHOUDTAL_INSTALL_PROGRAM_DIR})
    set(ONTHOUDTAL_LAUNCHER_PROGRAM_DIR "$here/${relative}")
endif()
configure_file(${ONTHOUDTAL_PACKAGING_DIR}/onthoudtal.in ${CMAKE_BINARY_DIR}/packaging/onthoudtal @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/onthoudtal DESTINATION ${ONTHOUDTAL_INSTALL_LAUNCHER_DIR})

# The school server's schema, for the administrator to load.
install(FILES ${PROJECT_SOURCE_DIR}/school/onthoudtal-school.sql
        DESTINATION ${CMAKE_INSTALL_DATADIR}/onthoudtal)

install(FILES ${ONTHOUDTAL_PACKAGING_DIR}/${ONTHOUDTAL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ONTHOUDTAL_PACKAGING_DIR}/${ONTHOUDTAL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# One picture everywhere: the robin of the program's own window icon, at
# every size of packaging/icons and as the drawing itself.
file(GLOB ONTHOUDTAL_ICON_SIZES RELATIVE ${ONTHOUDTAL_PACKAGING_DIR}/icons
     ${ONTHOUDTAL_PACKAGING_DIR}/icons/*x*)
list(FILTER ONTHOUDTAL_ICON_SIZES INCLUDE REGEX "^[0-9]+x[0-9]+$")
foreach(size IN LISTS ONTHOUDTAL_ICON_SIZES)
    install(FILES ${ONTHOUDTAL_PACKAGING_DIR}/icons/${size}/onthoudtal.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
            RENAME ${ONTHOUDTAL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/tools/pictures/embedded/intro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ONTHOUDTAL_APP_ID}.svg)

include(${CMAKE_CURRENT_LIST_DIR}/ScoreHelperInstall.cmake)
# The manual page, Dutch as the game itself with an English one beside it,
# and the changelog, compressed as Debian wants them: gzip -9 without a
# time stamp, so that equal sources give equal packages.
set(ONTHOUDTAL_DOCUMENTS)
foreach(document man/onthoudtal.6 man/onthoudtal.en.6 changelog)
    set(compressed ${CMAKE_BINARY_DIR}/packaging/${document}.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip
                               ${ONTHOUDTAL_PACKAGING_DIR}/${document} ${compressed}
                       DEPENDS ${ONTHOUDTAL_PACKAGING_DIR}/${document} VERBATIM)
    list(APPEND ONTHOUDTAL_DOCUMENTS ${compressed})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/man)
add_custom_target(onthoudtal_documents ALL DEPENDS ${ONTHOUDTAL_DOCUMENTS})
install(FILES ${CMAKE_BINARY_DIR}/packaging/man/onthoudtal.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/man/onthoudtal.en.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man6 RENAME onthoudtal.6.gz)
install(FILES ${ONTHOUDTAL_PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian package: cpack -G DEB in the build folder gives onthoudtal_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME onthoudtal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number memory game for young children (Dutch)")
# Lines of at most 80 characters, as dpkg shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Onthoudtal shows a number of four to seven digits; the child remembers it\n"
       "and types it before a ten-second countdown runs out. A right answer earns\n"
       "the level's points plus the seconds left, and the ten best scores are kept\n"
       "with the player's name. There is background music, a sound for a right or\n"
       "wrong answer and a scrolling help text.\n"
       "\n"
       "All texts of the game are in Dutch.")
set(CPACK_PACKAGE_CONTACT "Onthoudtal-ontwikkelaars <info@veloma.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Named one by one so that the package does not depend on the build machine's
# dpkg-shlibdeps (the package check compares the libraries with what it
# finds); the fonts serve Arial and the metafile reader, the soundfont the
# music, Qt's SQLite driver the progress history. Qt's X11 platform plugin and its JPEG and GIF readers come with
# libqt6gui6.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libfontconfig1 (>= 2.12.6), libgcc-s1 (>= 3.0), libqt6core6 (>= 6.4.0), libqt6gui6 (>= 6.2.0), libqt6widgets6 (>= 6.2.0), libqt6sql6 (>= 6.4.0), libqt6sql6-sqlite, libqt6charts6 (>= 6.4.0), libqt6printsupport6 (>= 6.1.2), libpq5 (>= 15), libsdl2-2.0-0 (>= 2.0.12), libsdl2-mixer-2.0-0 (>= 2.6.0), libstdc++6 (>= 12), libwmf-0.2-7 (>= 0.2.12), libwmflite-0.2-7 (>= 0.2.12), libxcb1 (>= 1.8), libxlsxwriter4 (>= 1.1.4), libminizip1 (>= 1.1), libwayland-client0 (>= 1.20.0), fonts-urw-base35, fonts-liberation, timgm6mb-soundfont")
# Debian's desktop session is Wayland: with Qt's Wayland plugin the game is a
# native client there (sharp on high-density screens); without it, it runs
# through Xwayland, so the plugin is recommended, which apt installs by
# default, rather than required.
# Qt's own translations put what Qt draws by itself into Dutch: the save
# dialog of the progress export above all, and a text box's context menu. The
# game's own texts and boxes are Dutch without them, so they are recommended
# (apt installs them by default) rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
include(CPack)
