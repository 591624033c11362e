#!/usr/bin/env bash
# Damaged or hostile files never crash the program, and a file the program
# cannot write never passes for written: damaged effects are fatal with the
# sound error; a failed -record, -statelog or -shot ends the run with status 1
# and an older recording stays whole; scripts are read only as bounded text.
source "$(dirname "$0")/lib/e2e.sh"
grumok=$1
make_workdir "$2"
cd "$workdir"
printf 'idle 5\n' > idle.txt

le16() { printf "$(printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
# A RIFF/WAVE file: format tag, channels, rate, block align, bits, then 8 data bytes.
wav() {
    printf 'RIFF'; le32 44; printf 'WAVEfmt '; le32 16
    le16 "$1"; le16 "$2"; le32 "$3"; le32 $(($3 * $4 & 0xffffffff)); le16 "$4"; le16 "$5"
    printf 'data'; le32 8; printf '\x80\x80\x80\x80\x80\x80\x80\x80'
}

# Runs the program; sets $status, $out (standard output) and $err (standard error).
run() {
    status=0
    timeout 60 "$grumok" -headless -level 1 "$@" > out.txt 2> err.txt || status=$?
    out=$(cat out.txt)
    err=$(cat err.txt)
}

mkdir sound
while read -r what tag channels rate align bits why; do
    wav "$tag" "$channels" "$rate" "$align" "$bits" > sound/jump.wav
    run -script idle.txt
    [ "$status" -eq 1 ] || { echo "FAIL: $what: status $status"; cat out.txt err.txt; exit 1; }
    grep -qx 'Unable to load sound: jump' out.txt || { echo "FAIL: $what: no sound error"; cat out.txt; exit 1; }
    [ "$(grep -c "jump: .*$why" err.txt)" -eq 1 ] || { echo "FAIL: $what: no line on standard error"; cat err.txt; exit 1; }
done <<'CASES'
rate-0x7fffffff 1 1 2147483647 2 16 sample rate
rate-0 1 1 0 2 16 sample rate
no-channels 1 0 22050 0 16 channels
ima-adpcm-align-0 17 1 22050 0 4 not plain PCM
CASES
wav 1 1 22050 2 16 > sound/jump.wav
run -script idle.txt
[ "$status" -eq 0 ] || { echo "FAIL: a sound WAV was refused"; cat out.txt err.txt; exit 1; }
rm -r sound

# A recording over an older one that cannot be replaced leaves it whole.
printf 'an older recording\n' > old.rpl
mkdir old.rpl.tmp
run -script idle.txt -record old.rpl
[ "$status" -eq 1 ] || { echo "FAIL: failed -record ended with status $status"; exit 1; }
[ "$(cat old.rpl)" = "an older recording" ] || { echo "FAIL: the older recording was touched"; exit 1; }
[ "$(wc -l < err.txt)" -eq 1 ] || { echo "FAIL: the failed -record did not say so in one line"; cat err.txt; exit 1; }
rmdir old.rpl.tmp
run -script idle.txt -record old.rpl
[ "$status" -eq 0 ] && head -n 1 old.rpl | grep -q '^GRUMOK REPLAY' || { echo "FAIL: -record"; exit 1; }

run -script idle.txt -statelog /dev/full
[ "$status" -eq 1 ] && [ -n "$err" ] || { echo "FAIL: -statelog /dev/full ended with status $status"; exit 1; }
mkdir shot000003.bmp
run -script idle.txt -shot 3
[ "$status" -eq 1 ] && [ -n "$err" ] || { echo "FAIL: an unwritable -shot ended with status $status"; exit 1; }

# Scripts: a device or a folder is no script, a long line is refused whole.
for script in /dev/zero .; do
    run -script "$script"
    [ "$status" -ne 0 ] || { echo "FAIL: -script $script was read"; exit 1; }
done
{ printf '# %0300d\n' 0; printf 'idle 5\n'; } > long.txt
run -script long.txt
grep -q 'line 1 is too long' out.txt || { echo "FAIL: a long line was not refused"; cat out.txt; exit 1; }
printf 'idle 5\nid\0le 5\n' > nul.txt
run -script nul.txt
grep -q 'line 2 holds a NUL byte' out.txt || { echo "FAIL: a NUL byte was not refused"; cat out.txt; exit 1; }
echo "hostile files: ok"
