#!/bin/sh
# Installs what the build needs (only what is missing), builds a Release and
# assembles the portable program folder dist/. Safe to run again.
# Packages named as arguments are installed as well, for scripts that need more
# than the program and its tests, such as the benchmarks.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
fonts-noto-cjk fonts-dejavu-core locales libgtest-dev libsqlite3-dev libcurl4-openssl-dev
libboost-dev libboost-regex-dev xdg-utils desktop-file-utils appstream dpkg-dev file python3 poppler-utils $*"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -n "$missing" ]; then
    as_root=""
    if [ "$(id -u)" -ne 0 ]; then
        as_root="sudo"
    fi
    echo "Installing:$missing"
    $as_root apt-get update -qq
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
cmake --install build --prefix dist >/dev/null
