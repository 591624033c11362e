#!/usr/bin/env bash
# Counts the instructions a frame costs on each processor the game is built
# for, under qemu-user with qemu's instruction-counting plugin: every scaler
# from 16 bits into 16- and 32-bit displays (bench_scalers -count) and whole
# frames of shipped replays drawn into a 16- and a 32-bit display
# (bench_levelplay -child), on x86-64 (the host build run under qemu-x86_64),
# arm64, armhf and armhf built for NEON. Prints a markdown table of the
# counts per frame: each figure is the difference of two runs that differ
# only in their number of frames, divided by that number.
#   tools/insncount.sh [HOST_BUILD]     HOST_BUILD: default build (make build)
# The plugin alone is compiled from Debian's source of qemu (apt-get source)
# against its include/qemu/qemu-plugin.h, in build-insn/; the cross builds of
# the benchmarks go to build-ARCH-count/, sharing the host build's data.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
host=$(cd "${1:-build}" && pwd)
if [ ! -x "$host/bench_scalers" ] || [ ! -f "$host/data/gfx.kza" ]; then
  echo "insncount: $host needs the benchmarks and data/ (make build)" >&2
  exit 1
fi
./tools/install-deps.sh insn

# The plugin, from the source of the qemu that is installed.
work=$root/build-insn
plugin=$work/libinsn.so
if [ ! -f "$plugin" ]; then
  mkdir -p "$work/src"
  [ -n "$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qemu-*')" ] ||
    (cd "$work/src" && apt-get source -q qemu >&2)
  qemu_src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qemu-*' | head -n 1)
  # shellcheck disable=SC2046
  gcc -O2 -shared -fPIC -Wall -I "$qemu_src/include/qemu" $(pkg-config --cflags glib-2.0) \
    "$qemu_src/tests/plugin/insn.c" -o "$plugin" $(pkg-config --libs glib-2.0)
fi

# The benchmarks for a target: NAME ARCH CMAKE_FLAGS...
cross_build() {
  local arch=$2 dir=$root/build-$1-count sysroot=$root/build-$2-sysroot
  shift 2
  ./tools/cross-sysroot.sh "$arch" "$sysroot" >&2
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/cross.cmake -DGRUMOK_CROSS_ARCH="$arch" \
    -DGRUMOK_SYSROOT="$sysroot" -DGRUMOK_DATA=OFF -DGRUMOK_TESTS=OFF -DGRUMOK_BENCH=ON "$@" >&2
  nice cmake --build "$dir" -j "$(nproc)" --target bench_scalers bench_levelplay >&2
  ln -sfn "$host/data" "$dir/data"
}

targets=(x86-64 arm64 armhf armhf-neon)
declare -A dir emulator
dir[x86-64]=$host
emulator[x86-64]="qemu-x86_64"
cross_build arm64 arm64
dir[arm64]=$root/build-arm64-count
emulator[arm64]="qemu-aarch64 -L $root/build-arm64-sysroot"
cross_build armhf armhf
dir[armhf]=$root/build-armhf-count
emulator[armhf]="qemu-arm -L $root/build-armhf-sysroot"
cross_build armhf-neon armhf -DGRUMOK_NEON=ON
dir[armhf-neon]=$root/build-armhf-neon-count
emulator[armhf-neon]=${emulator[armhf]}

# Instructions of one run: TARGET PROGRAM ARGS...
count() {
  local target=$1 program=$2 log
  shift 2
  log=$(mktemp)
  # shellcheck disable=SC2086
  (cd "${dir[$target]}" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ${emulator[$target]} -plugin "$plugin,inline=on" -d plugin -D "$log" "./$program" "$@" >/dev/null)
  sed -n 's/^insns: \([0-9]*\)$/\1/p' "$log"
  rm -f "$log"
}

# Instructions per frame: TARGET FEW MANY PROGRAM ARGS... (the frame count last).
per_frame() {
  local target=$1 few=$2 many=$3 a b
  shift 3
  a=$(count "$target" "$@" "$few")
  b=$(count "$target" "$@" "$many")
  echo $(((b - a) / (many - few)))
}

row() {
  local label=$1 x86 arm64
  shift
  local -a figures=()
  for t in "${targets[@]}"; do
    figures+=("$(per_frame "$t" "$@")")
  done
  x86=${figures[0]}
  arm64=${figures[1]}
  printf '| %s | %s | %s | %s | %s | %s |\n' "$label" "$x86" "$arm64" \
    "$(awk -v a="$arm64" -v b="$x86" 'BEGIN { printf "%.2f", a / b }')" "${figures[2]}" "${figures[3]}"
}

echo "Instructions per frame (qemu-user, instruction-counting plugin):"
echo
echo "| frame | x86-64 | arm64 | arm64 / x86-64 | armhf | armhf NEON |"
echo "|---|---:|---:|---:|---:|---:|"
for dst in 16 32; do
  for scaling in zoom2 Scale2X Scanline2x Bilinear2 antiAlias2 "plain x3" "plain x4"; do
    row "$scaling, 16 -> $dst bits" 0 10 bench_scalers -count "$scaling" 16 "$dst"
  done
done
for level in 1 9; do
  replay=$root/assets/replays/level$(printf %02d "$level").rpl
  for depth in 16 32; do
    row "level $level replay, whole frame, $depth-bit display" 100 400 bench_levelplay -child "$replay" "$depth"
  done
done
