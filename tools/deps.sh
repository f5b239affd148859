#!/usr/bin/env bash
# Installs the Debian packages Kavendro needs to build, run and test; quick when all are there.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config
      qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-svg-dev
      qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev libxlsxwriter-dev libssl-dev libbenchmark-dev
      qt6-translations-l10n
      postgresql xvfb xauth fonts-dejavu-core unzip ccache
      # the black-box driver of the real program (shared/tools/kavgui.py)
      dbus-x11 at-spi2-core python3-pyatspi xdotool imagemagick)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installiere: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
