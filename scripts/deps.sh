#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing.
set -euo pipefail
packages=(cmake g++ make pkg-config clang-format googletest libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libsqlite3-dev libpng-dev libutfcpp-dev libcli11-dev libtweeny-dev
          libcurl4-openssl-dev libssl-dev libjpeg62-turbo-dev libcpp-httplib-dev)
# The font engine and the font the compositor draws texts with (Latin and Chinese).
packages+=(libfreetype-dev fonts-wqy-microhei)
# `deps.sh art`: only the SVG renderer of scripts/render_art.py; the build does not need it.
if [ "${1:-}" = art ]; then packages=(librsvg2-bin); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
