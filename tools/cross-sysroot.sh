#!/usr/bin/env bash
# Makes a sysroot for a cross build: the target architecture's packages of the
# libraries the game builds and tests against, with everything they depend
# on, downloaded from Debian's archive and unpacked, never installed, so the
# host's own development packages stay as they are.
#   tools/cross-sysroot.sh ARCH DIR     ARCH: arm64 or armhf
# Does nothing when DIR already holds a finished sysroot.
set -eu
arch=$1
dir=$2
[ -f "$dir/.complete" ] && exit 0
case "$arch" in
  arm64|armhf) ;;
  *) echo "cross-sysroot: unknown architecture $arch (arm64 or armhf)" >&2; exit 1 ;;
esac
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  dpkg --add-architecture "$arch"
  apt-get update -q
fi
# The packages whose headers and libraries the build links; the runtime
# libraries they pull in come with them.
wanted="libsdl1.2-dev:$arch libmodplug-dev:$arch zlib1g-dev:$arch libgtest-dev:$arch libstdc++6:$arch"
# Tools and interpreters are never linked: leave them (and what only they need) out.
skip='^(dpkg|tar|install-info|pkg-config|pkgconf|pkgconf-bin|python3.*|libpython3.*|libllvm[0-9]+|libz3-4|libgl1-mesa-dri|libglib2.0-bin|libglib2.0-dev-bin|libc-dev-bin|rpcsvc-proto)$'
packages=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
             --no-replaces --no-enhances $wanted 2>/dev/null |
           sed -n "s/^\([a-z0-9][a-z0-9.+-]*\):$arch\$/\1/p" | sort -u | grep -Ev "$skip" |
           sed "s/\$/:$arch/")
rm -rf "$dir"
mkdir -p "$dir/debs"
(cd "$dir/debs" && apt-get download -q $packages)
for deb in "$dir"/debs/*.deb; do
  dpkg -x "$deb" "$dir"
done
rm -rf "$dir/debs"
# pkg-config for the sysroot: the target's .pc files, their paths moved inside it.
root=$(cd "$dir" && pwd)
case "$arch" in arm64) triplet=aarch64-linux-gnu ;; armhf) triplet=arm-linux-gnueabihf ;; esac
cat > "$dir/pkg-config" <<WRAPPER
#!/bin/sh
PKG_CONFIG_LIBDIR="$root/usr/lib/$triplet/pkgconfig:$root/usr/share/pkgconfig" \\
PKG_CONFIG_SYSROOT_DIR="$root" exec pkg-config "\$@"
WRAPPER
chmod +x "$dir/pkg-config"
touch "$dir/.complete"
