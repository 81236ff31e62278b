# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it:
#
#   bin/lacquerly                            the game
#   share/lacquerly/assets/                  every asset (pictures, sounds, fonts, data), not the art's scripts
#   share/lacquerly/raster/                  the pictures rasterised at build time
#   share/applications/<id>.desktop          the menu entry
#   share/icons/hicolor/<N>x<N>/apps/<id>.png, scalable/apps/<id>.svg
#   share/metainfo/<id>.metainfo.xml         the AppStream entry, with screenshots from the tour
#
# The game finds share/lacquerly/ from its own place (bin/../share/lacquerly), so the tree can
# be installed under any prefix; the build tree has the same share/lacquerly/ beside the game.
include(GNUInstallDirs)

set(LACQUERLY_APP_ID com.lacquerly.game)
set(LACQUERLY_RELEASE_DATE 2026-12-24)   # the day of the project's version, for the AppStream entry
# PLACEHOLDER: the game has no web address yet. Until the pictures of docs/tour/ are
# published somewhere, the AppStream entry names this address, which leads nowhere; a
# packager sets the real folder with -DLACQUERLY_SCREENSHOT_URL=https://...
set(LACQUERLY_SCREENSHOT_PLACEHOLDER "https://lacquerly.example/PLACEHOLDER-tour")
set(LACQUERLY_SCREENSHOT_URL "${LACQUERLY_SCREENSHOT_PLACEHOLDER}" CACHE STRING
    "The web folder where the pictures of docs/tour/ are published, for the AppStream entry")
if(LACQUERLY_SCREENSHOT_URL STREQUAL LACQUERLY_SCREENSHOT_PLACEHOLDER)
  message(STATUS "AppStream screenshots: a placeholder address (set LACQUERLY_SCREENSHOT_URL to where docs/tour/ is published)")
endif()
set(LACQUERLY_ICON_SIZES 48 64 128 256 512)
set(share ${CMAKE_INSTALL_DATADIR}/lacquerly)

install(TARGETS lacquerly RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The whole asset folder, so that a font or a sound added to it arrives with the game.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${share}/assets
        PATTERN _source EXCLUDE PATTERN README.md EXCLUDE)
install(DIRECTORY ${LACQUERLY_RASTER_DIR}/ DESTINATION ${share}/raster PATTERN .rasterised EXCLUDE)

# The icon from the logo art, rasterised at each size with the game's own SVG loader.
set(icon_svg ${CMAKE_SOURCE_DIR}/assets/ui/icon/icon.svg)
set(icon_dir ${CMAKE_BINARY_DIR}/icons/hicolor)
list(JOIN LACQUERLY_ICON_SIZES "," icon_sizes)
set(icon_stamp ${icon_dir}/.made)
add_custom_command(OUTPUT ${icon_stamp}
  COMMAND make_icons --svg ${icon_svg} --name ${LACQUERLY_APP_ID} --out ${icon_dir} --sizes ${icon_sizes}
  COMMAND ${CMAKE_COMMAND} -E touch ${icon_stamp}
  DEPENDS make_icons ${icon_svg}
  COMMENT "Rasterising the application's icon"
  VERBATIM)
add_custom_target(app_icons ALL DEPENDS ${icon_stamp})
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor PATTERN .made EXCLUDE)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LACQUERLY_APP_ID}.svg)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${LACQUERLY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/${LACQUERLY_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${LACQUERLY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${LACQUERLY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# --- The Debian package: the same tree under /usr, its library dependencies read from the
# game's binary (dpkg-shlibdeps), and the labels' fonts.
set(CPACK_PACKAGE_NAME lacquerly)
set(CPACK_PACKAGE_VENDOR "Lacquerly")
set(CPACK_PACKAGE_CONTACT "Lacquerly developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual nail-art game")
set(CPACK_PACKAGE_DESCRIPTION "Pick a hand, choose a nail shape, paint each nail with polish colours, \
glitter, patterns and stickers, decorate it, dress the hand and save a picture of the result.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The labels' font (found through fontconfig, so a package built without the bundled copy
# still shows it) and its fallback, then the libraries the binary needs
# (cmake/DebianDepends.cmake.in).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-dejavu-core")
configure_file(${CMAKE_SOURCE_DIR}/cmake/DebianDepends.cmake.in ${CMAKE_BINARY_DIR}/DebianDepends.cmake.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/DebianDepends.cmake INPUT ${CMAKE_BINARY_DIR}/DebianDepends.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/DebianDepends.cmake)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_STRIP_FILES ON)
include(CPack)
