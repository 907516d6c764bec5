# The Debian package of what the install rules lay out: korvane_<version>_<arch>.deb (cpack -G DEB).
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR Brindle)
set(CPACK_PACKAGE_CONTACT "${KORVANE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tunnel pong for one player against the computer")
# The package's long description, one line of at most 80 characters a line of the list.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Korvane is pong in a tunnel: the court is a view into a rectangular tunnel,"
  "your paddle is at the near end and the computer's at the far end, and the"
  "ball flies in depth between them, bouncing off the four walls and picking up"
  "spin from the paddles. Boost, reshape the paddle and charge smashes; play"
  "score or loop games with progressive scoring against a normal or a hard"
  "computer, with the game's own music and sound effects.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# Libraries from dpkg-shlibdeps; what the game needs besides them: the fonts of its drawn text, and
# what opens its manual and addresses and runs it natively under Wayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
