# The Debian package: `cpack -G DEB` in the build folder writes
# vantor_<version>_<architecture>.deb of everything `cmake --install` installs,
# under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VANTOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VANTOR_SUMMARY}")
# Lines of at most 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Vantor is a small multiple-document desktop program. Each document window"
  "greets you with the words Hello, World! Around that sit the usual document"
  "services: new, open and save, a list of the four most recent files, several"
  "windows on one document, cascading and tiling, a dockable toolbar, a status"
  "bar and an about box. Documents carry no content: a saved document is an"
  "empty file.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the binary; what it reads without linking is named
# here: the schema of the desktop's privacy key and a font to draw with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gsettings-desktop-schemas, fonts-dejavu-core")
# Qt's Wayland plugin: with it Vantor runs natively on a Wayland desktop that
# offers no X display; without it Vantor needs X11 or XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
