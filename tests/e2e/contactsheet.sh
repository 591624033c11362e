#!/usr/bin/env bash
# contactsheet draws a two-row tile sheet enlarged with its labels and the
# extra pictures below; a missing input stops it with status 1.
set -eu
build=$2
# An absolute path, so the clean-up still finds it after the cd below.
work=$(mktemp -d "$PWD/contactsheet.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > sheet.pic <<'PIC'
size 320 32
cells 16 16
fill 0 16 16 16 #ff0000
PIC
cat > font.pic <<'PIC'
size 128 48
fill 0 8 8 8 #ffffff
PIC
${GRUMOK_EMULATOR:-} "$build/picbuild" sheet.pic sheet.bmp
${GRUMOK_EMULATOR:-} "$build/picbuild" font.pic font.bmp
${GRUMOK_EMULATOR:-} "$build/contactsheet" out.bmp sheet.bmp font.bmp font.bmp

# Little-endian 32-bit number at a byte offset of a file.
u32() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' '; }
[ "$(head -c 2 out.bmp)" = "BM" ] || { echo "not a BMP"; exit 1; }
width=$(u32 out.bmp 18)
height=$(u32 out.bmp 22)
[ "$width" -eq 1096 ] || { echo "width $width, expected twenty 54-pixel cells and margins"; exit 1; }
# Tile 20 opens the second row of cells (y 32 + 72), drawn three times enlarged.
x=10; y=106
row=$(( (width * 3 + 3) / 4 * 4 ))
offset=$(( 54 + (height - 1 - y) * row + x * 3 ))
pixel=$(od -An -t u1 -j "$offset" -N 3 out.bmp | tr -s ' ' | sed 's/^ //')
[ "$pixel" = "0 0 255" ] || { echo "tile 20 at $x,$y reads (b g r) $pixel, expected red"; exit 1; }

status=0
${GRUMOK_EMULATOR:-} "$build/contactsheet" bad.bmp sheet.bmp font.bmp missing.bmp 2>/dev/null || status=$?
[ "$status" -eq 1 ] || { echo "a missing picture gave status $status"; exit 1; }
[ ! -e bad.bmp ] || { echo "a failed run left a picture"; exit 1; }
status=0
${GRUMOK_EMULATOR:-} "$build/contactsheet" out.bmp 2>/dev/null || status=$?
[ "$status" -eq 2 ] || { echo "too few arguments gave status $status"; exit 1; }
echo "contactsheet: ok"
