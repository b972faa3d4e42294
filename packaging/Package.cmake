# `make package`: a Debian package of what `cmake --install` installs, under /usr.
# Depends names what the program loads at run time without linking it (the
# GStreamer plug-ins, the MIDI soundfont, the skins' label fonts);
# dpkg-shlibdeps adds the libraries it links.

set(TONVIK_CONTACT "The Tonvik Pro team <tonvikpro@users.noreply.github.com>")

# Debian wants the manual page and the changelog compressed, without a time
# stamp so that two builds give the same package.
set(TONVIK_PKGDIR ${CMAKE_BINARY_DIR}/packaging)
foreach(pair "data/tonvikpro.1|tonvikpro.1.gz" "packaging/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${TONVIK_PKGDIR}/${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TONVIK_PKGDIR}
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/${from} ${TONVIK_PKGDIR}/${to}
    DEPENDS ${CMAKE_SOURCE_DIR}/${from} VERBATIM)
  list(APPEND TONVIK_GZIPPED ${TONVIK_PKGDIR}/${to})
endforeach()
add_custom_target(gzipped_docs ALL DEPENDS ${TONVIK_GZIPPED})

install(FILES ${TONVIK_PKGDIR}/tonvikpro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${TONVIK_PKGDIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tonvikpro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tonvikpro)
set(CPACK_PACKAGE_VENDOR "The Tonvik Pro team")
set(CPACK_PACKAGE_CONTACT "${TONVIK_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skinnable media player and desk clock")
set(CPACK_PACKAGE_DESCRIPTION "Tonvik Pro plays music files, M3U and PLS playlists and internet radio in a
small frameless window drawn entirely by a skin, and is an alarm clock with a
weekly list of on and off times and a snooze. It shows and edits tags, finds
album covers and answers the desktop's media keys through MPRIS.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tonvikpro/tonvikpro")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program's own libraries: found through its RUNPATH, not in the shlibs database.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-alsa gstreamer1.0-x
  "timgm6mb-soundfont | fluid-soundfont-gm"
  "fonts-liberation | fonts-liberation2" fonts-dejavu-core)
# qt6-wayland: a native, shaped window on a Wayland desktop instead of XWayland;
# qt6-image-formats-plugins: WebP album-folder covers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pavucontrol, qt6-wayland, qt6-image-formats-plugins")
include(CPack)
