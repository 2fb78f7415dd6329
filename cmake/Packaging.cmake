# Installation under a prefix and the Debian package (./run package).
# Installed, the programs lie in <prefix>/bin and find their templates in
# <prefix>/share/k720; they then keep k720.ini in the user's own folder.
include(GNUInstallDirs)

set(_k720_programs k720-cli k720-sim)
if(TARGET k720)
  list(APPEND _k720_programs k720)
endif()
install(TARGETS ${_k720_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The empty goods templates the build makes beside the programs (bin/EmptyDB).
if(TARGET k720_goods_templates)
  install(FILES ${CMAKE_BINARY_DIR}/bin/EmptyDB/goods.cds ${CMAKE_BINARY_DIR}/bin/EmptyDB/goodstmp.cds
          DESTINATION ${CMAKE_INSTALL_DATADIR}/k720)
endif()

set(_k720_pkg ${PROJECT_SOURCE_DIR}/packaging)
if(TARGET k720)
  install(FILES ${_k720_pkg}/k720.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_k720_pkg}/icons/k720.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # The PNGs are k720.svg rendered with rsvg-convert -w N -h N.
  foreach(size 16 32 48 64 128 256)
    install(FILES ${_k720_pkg}/icons/k720-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME k720.png)
  endforeach()
endif()

# Man pages, compressed as Debian keeps them.
find_program(K720_GZIP gzip)
set(_k720_man_dir ${CMAKE_BINARY_DIR}/man)
set(_k720_man_outputs)
foreach(page ${_k720_programs})
  configure_file(${_k720_pkg}/man/${page}.1.in ${_k720_man_dir}/${page}.1 @ONLY)
  if(K720_GZIP)
    add_custom_command(OUTPUT ${_k720_man_dir}/${page}.1.gz
      COMMAND ${K720_GZIP} -9nf -k ${_k720_man_dir}/${page}.1
      DEPENDS ${_k720_man_dir}/${page}.1 VERBATIM)
    list(APPEND _k720_man_outputs ${_k720_man_dir}/${page}.1.gz)
  else()
    list(APPEND _k720_man_outputs ${_k720_man_dir}/${page}.1)
  endif()
endforeach()
add_custom_target(k720_man ALL DEPENDS ${_k720_man_outputs})
install(FILES ${_k720_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME k720)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "K720 developers")
set(CPACK_PACKAGE_CONTACT "K720 developers <k720@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "program and read out fiscal cash registers over a serial line")
set(CPACK_PACKAGE_DESCRIPTION
  "K720 programs a fiscal cash register and reads it out from a PC over a serial\n\
line: settings, receipt layout, cashiers, departments, payment types, goods,\n\
reports, journal and fiscal memory. The package holds the desktop window (k720),\n\
the console without a window (k720-cli) and a virtual register on a\n\
pseudo-terminal (k720-sim), so the tool can be tried without hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from what the programs link; fonts for the window's texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET k720)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
endif()
include(CPack)
