# Installation and the Debian package.
#
# wysk runs the velmorw beside it and opens the guide at
# ../share/doc/wysk/guide.html from its own directory, so the programs go to
# bin/ and the documentation to share/doc/wysk/ under one prefix, whatever
# GNUInstallDirs would choose.
set(WYSK_INSTALL_DOCDIR share/doc/wysk)

install(TARGETS velmorw RUNTIME DESTINATION bin)
if(VELMOR_BUILD_FRONTEND)
  install(TARGETS wysk RUNTIME DESTINATION bin)
  if(TARGET guide)
    install(FILES ${CMAKE_BINARY_DIR}/share/doc/wysk/guide.html DESTINATION ${WYSK_INSTALL_DOCDIR})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/screenshots DESTINATION ${WYSK_INSTALL_DOCDIR})
  endif()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION ${WYSK_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/man/wysk.1 ${PROJECT_SOURCE_DIR}/docs/man/velmorw.1
    DESTINATION share/man/man1)
  # The desktop's menu entry, its icon, and the project file type that
  # opens with wysk.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/wysk.desktop DESTINATION share/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/wysk.svg
    DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/wysk.svg
    DESTINATION share/icons/hicolor/scalable/mimetypes RENAME application-x-wysk-project.svg)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/wysk-project.xml DESTINATION share/mime/packages)
endif()

# bash scripts/package.sh -> build/wysk_VERSION_amd64.deb. The library
# dependencies come from dpkg-shlibdeps, so they follow what the programs
# link; the fonts and Qt's platform plugins are loaded at run time and named
# here. Debian's triggers update the MIME, desktop and icon caches.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wysk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VELMOR and WYSK developers")
set(CPACK_PACKAGE_CONTACT "VELMOR and WYSK developers <wysk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "contaminant plume maps for contaminated-site assessment")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "wysk (WYSKz) computes how a dissolved chemical, heat or a radionuclide released
from a source spreads in an aquifer, with the Domenico-Robins solution or the
VELMOR Green's-function solver velmorw, compares the model with measured wells,
and draws contour maps, reports and grid files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
