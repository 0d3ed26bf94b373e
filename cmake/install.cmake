# `make install` (cmake --install): the executable, its packaged assets under share/curveway/
# (where it finds them from its own place, ../share/curveway), the desktop entry, the icons and
# the AppStream metainfo, the last three named after the application id.

include(GNUInstallDirs)

set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/curveway.desktop.in ${packaging_dir}/${CURVEWAY_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/curveway.metainfo.xml.in ${packaging_dir}/${CURVEWAY_APP_ID}.metainfo.xml @ONLY)

install(TARGETS curveway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CURVEWAY_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/curveway PATTERN ".keep" EXCLUDE)
install(FILES ${packaging_dir}/${CURVEWAY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${CURVEWAY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS CURVEWAY_ICON_SIZES)
  install(FILES ${CURVEWAY_ASSETS_DIR}/Icons/curveway-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${CURVEWAY_APP_ID}.png)
endforeach()
