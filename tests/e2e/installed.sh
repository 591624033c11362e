#!/usr/bin/env bash
# The installed game: installed into a temporary root, started from an
# unrelated folder with a fresh home, it finds its data beside its own tree,
# plays a shipped replay to its end and keeps its files in the per-user XDG
# folders, writing nothing where it runs. A loose picture in the working
# folder still replaces the archive's; a broken one is kept for inspection
# in the player's data folder.
source "$(dirname "$0")/lib/e2e.sh"
build=$2
root=$(mktemp -d "$build/testwork/installed.XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/dest" cmake --install "$build" > "$root/install.log" ||
    { cat "$root/install.log"; echo "FAIL: the install failed"; exit 1; }
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
bindir=$(sed -n 's/^GRUMOK_INSTALL_BINDIR:STRING=//p' "$build/CMakeCache.txt")
datadir=$(sed -n 's/^GRUMOK_INSTALL_DATADIR:STRING=//p' "$build/CMakeCache.txt")
game="$root/dest$prefix/$bindir/grumok"
[ -x "$game" ] || { echo "FAIL: no program at $game"; exit 1; }
mkdir -p "$root/home" "$root/elsewhere" "$root/scripts"
# The working folder's only file is the script's marker; nothing may join it.
run_installed() {
    (cd "$root/elsewhere" && env -u XDG_CONFIG_HOME HOME="$root/home" XDG_DATA_HOME="$root/home/data" \
        ${GRUMOK_EMULATOR:-} "$game" -headless "$@")
}
unexpected_files() {
    local found
    found=$(find "$root/elsewhere" -mindepth 1 ! -name font.bmp)
    [ -z "$found" ] || { echo "FAIL: written in the working folder: $found"; exit 1; }
}

out=$(run_installed -play "$root/dest$prefix/$datadir/replays/level01.rpl" 2>&1) ||
    { printf '%s\n' "$out"; echo "FAIL: the installed replay run failed"; exit 1; }
printf '%s\n' "$out" | grep -q "final state matches the recording" ||
    { printf '%s\n' "$out"; echo "FAIL: the replay was not played to its end"; exit 1; }
unexpected_files

# From the title through the shipped replay into level 2, which saves the game.
cat > "$root/scripts/save.txt" <<SCRIPT
tapwait start level=1 active=1
play $root/dest$prefix/$datadir/replays/level01.rpl
expect madeIt=1
idle 200
tapwait start level=2 active=1
expect saved=1
SCRIPT
out=$(run_installed -script "$root/scripts/save.txt" 2>&1) ||
    { printf '%s\n' "$out"; echo "FAIL: the installed script run failed"; exit 1; }
unexpected_files
for f in hiscores.dat savegame.dat; do
    [ -s "$root/home/data/grumok/$f" ] || { echo "FAIL: no $f in the XDG data folder"; exit 1; }
done
[ "$(stat -c %a "$root/home/data/grumok")" = 700 ] || { echo "FAIL: the data folder is open to others"; exit 1; }
[ ! -e "$root/home/.local" ] || { echo "FAIL: XDG_DATA_HOME was not followed"; exit 1; }

# A picture in the working folder wins over the archive; one that is no
# picture stops the game, and its bytes are kept in the player's folder.
echo "not a picture" > "$root/elsewhere/font.bmp"
status=0
out=$(run_installed -play "$root/dest$prefix/$datadir/replays/level01.rpl" 2>&1) || status=$?
[ "$status" -eq 1 ] && printf '%s\n' "$out" | grep -q "Unable to load bitmap" ||
    { printf '%s\n' "$out"; echo "FAIL: the loose picture was not taken ($status)"; exit 1; }
cmp -s "$root/elsewhere/font.bmp" "$root/home/data/grumok/fuu.xxx" ||
    { echo "FAIL: the undecodable picture was not kept in the data folder"; exit 1; }
unexpected_files
echo "installed: ok"
