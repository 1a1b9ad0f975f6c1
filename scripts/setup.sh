#!/usr/bin/env bash
# Installs the Debian packages the build needs; only what is missing, apt-get update only then.
set -euo pipefail
PKGS=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
      libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libtweeny-dev fonts-dejavu-core
      libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -qx 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
