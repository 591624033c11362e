#!/usr/bin/env bash
# The automated player waits out a door visit: through a low room whose food
# and door fill both rows it finds a run to the exit, and the run it writes
# plays back in the first life to the recorded hashes.
source "$(dirname "$0")/lib/e2e.sh"
build=$2
make_workdir "$build"
build_test_map "$build" "$e2e_source_dir/tests/fixtures/replays/doorroom.lvl"
(cd "$workdir" && ${GRUMOK_EMULATOR:-} "$build/autoplay" -test -level 1 -frames 1500 -out door.rpl) ||
    { echo "FAIL: autoplay found no way through the door"; exit 1; }
out=$(cd "$workdir" && "$1" -headless -play door.rpl 2>&1) ||
    { printf '%s\n' "$out"; echo "FAIL: the run does not play back"; exit 1; }
printf '%s\n' "$out" | grep -q "finished after .* frames, 0 lives lost" ||
    { printf '%s\n' "$out"; echo "FAIL: the level was not finished in the first life"; exit 1; }
echo "autoplay through a door: ok"
