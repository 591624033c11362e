#!/usr/bin/env bash
# Builds zlib and libmodplug for WebAssembly from Debian's own source
# packages (apt-get source, with the deb-src lines tools/install-deps.sh adds)
# into OUT/{include,lib}. Both are compiled straight from their source files:
# their configure scripts would take longer than the build itself and probe
# nothing the browser build needs. A finished OUT is kept: the next call
# does nothing.
#   tools/web/build-deps.sh OUT
set -euo pipefail
out=$(realpath -m "${1:?usage: build-deps.sh OUT}")
if [ -f "$out/lib/libz.a" ] && [ -f "$out/lib/libmodplug.a" ] && [ -f "$out/include/libmodplug/modplug.h" ]; then
  exit 0
fi
src="$out/src"
rm -rf "$src" "$out/lib" "$out/include"
mkdir -p "$src" "$out/lib" "$out/include/libmodplug" "$out/obj/zlib" "$out/obj/modplug"
# apt-get source unpacks with the Debian patches applied (dpkg-source).
(cd "$src" && apt-get source -q zlib libmodplug >/dev/null)
zdir=$(find "$src" -maxdepth 1 -type d -name 'zlib-*' | head -n 1)
mdir=$(find "$src" -maxdepth 1 -type d -name 'libmodplug-*' | head -n 1)
[ -n "$zdir" ] && [ -n "$mdir" ] || { echo "build-deps.sh: the source packages did not unpack" >&2; exit 1; }

jobs=$(nproc)
# zlib: the library's own C files, without the gzip file functions' demos.
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  echo "$zdir/$f.c"
done | xargs -P "$jobs" -I{} sh -c 'emcc -O2 -DZ_HAVE_UNISTD_H -c "$1" -o "$2/$(basename "$1" .c).o"' _ {} "$out/obj/zlib"
emar rcs "$out/lib/libz.a" "$out"/obj/zlib/*.o
cp "$zdir/zlib.h" "$zdir/zconf.h" "$out/include/"

# libmodplug: the sources its Makefile.am lists, with what its configure
# would find on any C++ compiler of today.
sed -n '/_SOURCES *=/,/^$/p' "$mdir/src/Makefile.am" | grep -o '[a-z0-9_]*\.cpp' |
  xargs -P "$jobs" -I{} sh -c 'em++ -O2 -w -DMODPLUG_BUILD=1 -DHAVE_STDINT_H -DHAVE_INTTYPES_H -DHAVE_SINF -DHAVE_SETENV \
    -I"$1/src" -I"$1/src/libmodplug" -c "$1/src/$2" -o "$3/${2%.cpp}.o"' _ "$mdir" {} "$out/obj/modplug"
emar rcs "$out/lib/libmodplug.a" "$out"/obj/modplug/*.o
cp "$mdir/src/modplug.h" "$out/include/libmodplug/"
rm -rf "$src" "$out/obj"
echo "built zlib and libmodplug for WebAssembly in $out"
