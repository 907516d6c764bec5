#!/usr/bin/env bash
# Sets up, builds and serves the page (the browser edition): installs what it needs when missing
# (Debian's emscripten, the npm packages of package-lock.json), builds the site into
# build-web/site/ and serves it at http://127.0.0.1:8080/. Its build folder is its own.
#   scripts/web.sh [--port N] [--build]
#     --port N   serve on port N instead
#     --build    build the site only
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [[ $# -gt 0 ]]; do
  case $1 in
    --port) [[ $# -ge 2 && $2 =~ ^[0-9]+$ ]] || { echo "--port takes a port number" >&2; exit 2; }
            port=$2; shift 2 ;;
    --build) serve=0; shift ;;
    *) echo "usage: scripts/web.sh [--port N] [--build]" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh web
scripts/web-build.sh build-web -DKORVANE_BROWSER_TESTS=OFF
[[ $serve -eq 1 ]] || exit 0
exec node scripts/serve_site.mjs build-web/site --port "$port"
