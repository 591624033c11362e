#!/usr/bin/env bash
# Installs, through apt-get, whatever the build needs and pkg-config or the
# compiler cannot find. Safe to run again: it installs nothing that is present.
# With the argument "fuzz" it also installs clang and its libFuzzer runtime;
# with "cross ARCH" (arm64 or armhf) the cross compilers and qemu-user; with
# "deb" what the Debian package is made and checked with; with "web",
# emscripten, the Debian sources it builds zlib and libmodplug from, and
# chromium and npm for the browser test; with "insn" what
# tools/insncount.sh needs (both cross compilers, qemu-user, glib for the
# plugin, and Debian's source packages for qemu's own source).
set -eu
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
need=()
have_pc() { pkg-config --exists "$1" 2>/dev/null; }
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v pkg-config >/dev/null || need+=(pkg-config)
if command -v pkg-config >/dev/null; then
  have_pc sdl || need+=(libsdl1.2-dev)
  have_pc libmodplug || need+=(libmodplug-dev)
  have_pc zlib || need+=(zlib1g-dev)
else
  need+=(libsdl1.2-dev libmodplug-dev zlib1g-dev)
fi
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
# apt-get source needs Debian's source lines, for the suite the machine
# runs; added once where the machine has none.
add_source_lines() {
  if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$suite" | $SUDO tee /etc/apt/sources.list.d/grumok-src.sources >/dev/null
    need_update=1
  fi
}
if [ "${1:-}" = web ]; then
  command -v emcc >/dev/null || need+=(emscripten)
  command -v dpkg-source >/dev/null || need+=(dpkg-dev)
  command -v chromium >/dev/null || need+=(chromium)
  command -v npm >/dev/null || need+=(npm)
  add_source_lines
fi
if [ "${1:-}" = fuzz ]; then
  command -v clang++ >/dev/null || need+=(clang)
  clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null | grep -q / || need+=(libclang-rt-dev)
fi
if [ "${1:-}" = cross ]; then
  case "${2:-}" in
    arm64) triplet=aarch64-linux-gnu ;;
    armhf) triplet=arm-linux-gnueabihf ;;
    *) echo "install-deps: cross needs arm64 or armhf" >&2; exit 1 ;;
  esac
  command -v $triplet-g++ >/dev/null || need+=(crossbuild-essential-$2)
  command -v qemu-aarch64 >/dev/null || need+=(qemu-user)
fi
if [ "${1:-}" = insn ]; then
  command -v aarch64-linux-gnu-g++ >/dev/null || need+=(crossbuild-essential-arm64)
  command -v arm-linux-gnueabihf-g++ >/dev/null || need+=(crossbuild-essential-armhf)
  command -v qemu-aarch64 >/dev/null || need+=(qemu-user)
  command -v gcc >/dev/null || need+=(gcc)
  command -v dpkg-source >/dev/null || need+=(dpkg-dev)
  command -v xz >/dev/null || need+=(xz-utils)
  pkg-config --exists glib-2.0 2>/dev/null || need+=(libglib2.0-dev)
  add_source_lines
fi
if [ "${1:-}" = deb ]; then
  command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
  command -v gzip >/dev/null || need+=(gzip)
  command -v desktop-file-validate >/dev/null || need+=(desktop-file-utils)
  command -v appstreamcli >/dev/null || need+=(appstream)
  command -v groff >/dev/null || need+=(groff-base)
  command -v lintian >/dev/null || need+=(lintian)
fi
if [ "${#need[@]}" -gt 0 ]; then
  echo "installing: ${need[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${need[@]}"
elif [ -n "${need_update:-}" ]; then
  $SUDO apt-get update -q
fi
