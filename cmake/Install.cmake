# The installed game: the executable, the game folder the data build filled, the desktop
# entry, the icons, the metainfo and the man page; and the Debian package CPack makes of them
# (scripts/package). The files for the desktop are made in build/packaging, where the tests
# validate them as they are installed.
set(BRV_PACKAGING_SRC ${CMAKE_SOURCE_DIR}/packaging)
set(BRV_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(BRV_ICON_SIZES 16 22 24 32 48 64 128 256 512)

configure_file(${BRV_PACKAGING_SRC}/${BRV_APP_ID}.desktop ${BRV_PACKAGING_OUT}/${BRV_APP_ID}.desktop COPYONLY)
configure_file(${BRV_PACKAGING_SRC}/${BRV_APP_ID}.metainfo.xml.in ${BRV_PACKAGING_OUT}/${BRV_APP_ID}.metainfo.xml @ONLY)

# Debian keeps man pages compressed.
add_custom_command(
  OUTPUT ${BRV_PACKAGING_OUT}/brimvelder.6.gz
  COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" sh ${BRV_PACKAGING_SRC}/brimvelder.6 ${BRV_PACKAGING_OUT}/brimvelder.6.gz
  DEPENDS ${BRV_PACKAGING_SRC}/brimvelder.6
  VERBATIM)
add_custom_target(packaging_files ALL DEPENDS ${BRV_PACKAGING_OUT}/brimvelder.6.gz)

if(NOT BRV_DATA)
  # A build without the data build (the sanitizer and fuzzing builds) runs on another build's
  # game folder and installs nothing.
  return()
endif()

# The window's own icon, in the game folder where the engine looks for it.
add_custom_command(
  OUTPUT ${BRV_GAME_DIR}/Brimvelder.png
  COMMAND ${CMAKE_COMMAND} -E copy ${BRV_GEN_DIR}/art/Icons/brimvelder_128.png ${BRV_GAME_DIR}/Brimvelder.png
  DEPENDS ${BRV_GEN_DIR}/art.stamp
  VERBATIM)
add_custom_target(data_window_icon ALL DEPENDS ${BRV_GAME_DIR}/Brimvelder.png)

install(TARGETS brimvelder RUNTIME DESTINATION ${BRV_INSTALL_BINDIR})
install(DIRECTORY ${BRV_GAME_DIR}/ DESTINATION ${BRV_INSTALL_GAMEDIR} PATTERN ".*" EXCLUDE)
foreach(size ${BRV_ICON_SIZES})
  install(FILES ${BRV_GEN_DIR}/art/Icons/brimvelder_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${BRV_APP_ID}.png)
endforeach()
install(FILES ${BRV_PACKAGING_OUT}/${BRV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRV_PACKAGING_OUT}/${BRV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BRV_PACKAGING_OUT}/brimvelder.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brimvelder)
# The notices of the fonts and libraries, where Debian keeps a package's copyright.
install(FILES ${BRV_GAME_DIR}/LICENSES DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brimvelder RENAME copyright)

# [SECTION] The Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brimvelder)
set(CPACK_PACKAGE_VENDOR "Ovi Studio")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Brimvelder developers <games@brimvelder.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "match-three puzzle game with a story")
set(CPACK_PACKAGE_DESCRIPTION
  "Ilsane, a young cartographer lost at dusk, finds an estate by a forest lake that has slept for \
a hundred years; matching its dull magic gems wakes it again. Swap neighbouring pieces into lines \
of three; bombs, fuses, coloured explosives, keys, cores and stop watches change what a line does, \
and every level has its own goal. A timed or relaxed story, an arcade and a chain of fifty \
puzzles, for up to five players, in English and German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BRV_HOMEPAGE})
# The libraries' packages and versions come from the executable itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
