#!/usr/bin/env bash
# Installs the Debian packages that building and checking the suite's own Debian package needs:
# CPack's dependency computation (dpkg-dev), the package checker, the desktop-entry and AppStream
# validators and the icon renderer. Only what is missing is requested (scripts/install-deps.sh).
set -euo pipefail
exec bash "$(dirname "$0")/install-deps.sh" dpkg-dev fakeroot file lintian desktop-file-utils \
    appstream librsvg2-bin
