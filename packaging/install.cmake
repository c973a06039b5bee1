# Installing Velmora as a desktop game, and the Debian package made from that install.
# The executable goes to libexec; bin/velmora is the launcher that gives it the player's
# data folder as its working folder. The same launcher is made in the build tree (bin/velmora)
# for scripts/play, so playing from a checkout and from a package behave alike.
include(GNUInstallDirs)

set(VELMORA_APP_ID io.github.velmora.Velmora)
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/icon ${CMAKE_BINARY_DIR}/tools/icon)

# The launcher finds the game relative to its own folder, so a tree installed under any
# prefix (or unpacked from the package anywhere) still starts.
function(velmora_launcher output launcher_folder game)
  file(RELATIVE_PATH VELMORA_LAUNCHER_TARGET ${launcher_folder} ${game})
  if(VELMORA_LAUNCHER_TARGET MATCHES "'")
    message(FATAL_ERROR "The launcher cannot reach ${game}: its path holds a single quote")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/packaging/velmora-launcher.in ${output} @ONLY USE_SOURCE_PERMISSIONS)
endfunction()
velmora_launcher(${CMAKE_BINARY_DIR}/bin/velmora ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/velmora)
velmora_launcher(${CMAKE_BINARY_DIR}/packaging/velmora ${CMAKE_INSTALL_FULL_BINDIR}
                 ${CMAKE_INSTALL_FULL_LIBEXECDIR}/velmora/velmora)

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/velmora)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/velmora DESTINATION ${CMAKE_INSTALL_BINDIR})
# Debian looks for a game's command in /usr/games: the package alone adds a link there, and
# the launcher follows links back to itself. bin/ stays, where the menu entry finds it.
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games\")
  file(CREATE_LINK ../${CMAKE_INSTALL_BINDIR}/velmora \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/velmora\" SYMBOLIC)"
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VELMORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VELMORA_ICON_SIZES})
  install(FILES ${VELMORA_ICON_DIR}/velmora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VELMORA_APP_ID}.png)
endforeach()
install(FILES ${VELMORA_ICON_DIR}/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELMORA_APP_ID}.svg)

# The licence and the release history, where Debian keeps them: the copyright file as it is
# and the changelog compressed as Debian wants it (gzip -9, no name or time stamp inside).
# The manual page is compressed the same way.
foreach(document changelog velmora.6)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${document}.gz
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/packaging/${document}
            ${CMAKE_BINARY_DIR}/packaging/${document}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${document} VERBATIM)
endforeach()
add_custom_target(velmora_documents ALL
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_BINARY_DIR}/packaging/velmora.6.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velmora)
install(FILES ${CMAKE_BINARY_DIR}/packaging/velmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. dpkg-shlibdeps finds the libraries the game links with (SDL2, SDL2_ttf,
# libpng, libvorbisfile, fontconfig); SDL2_mixer, loaded when the sound opens, and the font,
# which is data, are named here. Mix_PlayChannel is a function of its own from 2.6 on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "The Velmora developers <velmora@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese typing game set in a small harbour town")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The readings of a player's own texts: MeCab and its dictionary, named whether or not the
# linker kept libmecab for the game binary yet. SDL2_mixer is opened at run time, so
# dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0 (>= 2.6), fonts-ipafont-gothic, libmecab2, mecab-ipadic-utf8")
# Everything a plain install gets, and the package's own link, in one package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
# CPack puts the summary first and indents these lines below it.
set(CPACK_PACKAGE_DESCRIPTION
"You are the new telegraph clerk of Velmora, a small harbour town. Each of the
eight stages is one day with one of the town's residents: type each line's
romanised reading before the gauge runs out, and clear stages to unlock their
story events. The game's texts are in Japanese.")
include(CPack)

# The package end to end: built, unpacked into a scratch folder, checked and started.
if(VELMORA_TESTS)
  add_test(NAME install_package
           COMMAND ${CMAKE_SOURCE_DIR}/tests/test_install.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_package PROPERTIES TIMEOUT 600 ENVIRONMENT VELMORA_TEST_TIMEOUT=600)
endif()
