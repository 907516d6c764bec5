#!/usr/bin/env bash
# Builds the Debian package build-package/korvane_<version>_<arch>.deb with Debian's build flags and
# checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
folder=build-package
# The compiler and linker flags Debian builds its packages with, all hardening included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
compile_flags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
link_flags=$(dpkg-buildflags --get LDFLAGS)
scripts/configure.sh "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DKORVANE_GAME_ONLY=ON -DCMAKE_CXX_FLAGS="$compile_flags" -DCMAKE_EXE_LINKER_FLAGS="$link_flags"
cmake --build "$folder" -j "$(nproc)"
rm -f "$folder"/korvane_*.deb
(cd "$folder" && cpack -G DEB >/dev/null)
package=$(ls "$folder"/korvane_*.deb)
lintian --fail-on error,warning "$package"
echo "built $package"
