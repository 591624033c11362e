# Shared by the end-to-end tests. Each runs the real program headless in a
# fresh folder beside the built data.
#   play_replay GRUMOK BUILD_DIR REPLAY [TEST_MAP.lvl]: a committed replay must
#     finish its level in the first life with every state hash as recorded.
#   run_script GRUMOK BUILD_DIR < SCRIPT: an input script must run to its end.

set -eu

# Script lines shared by the tests that end a game: the last life of level 2
# lost by walking right into its first hazard three times, and of level 1 by
# three falls into the pit beyond the stone wall. Both end on GAME OVER.
level2_game_over='wait frameNo>81
holdwait right death!=0
wait lives=2 active=1 death=0 frameNo>81
holdwait right death!=0
wait lives=1 active=1 death=0 frameNo>81
holdwait right death!=0
wait lives=0'
level1_fall='wait frameNo>81
holdwait right x>=290
hold right+jump 30
idle 1
hold right+jump 30
holdwait right death!=0'
level1_game_over="$level1_fall
wait lives=2 active=1 death=0
$level1_fall
wait lives=1 active=1 death=0
$level1_fall
wait lives=0"

e2e_source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

# A fresh working folder with the data archives; removed when the script ends.
make_workdir() {
    local build=$1
    workdir=$(mktemp -d "$build/testwork/e2e.XXXXXX")
    trap 'rm -rf "$workdir"' EXIT
    ln -s "$build/data" "$workdir/data"
}

# Compiles a level source into the folder's maps/test.bin.
build_test_map() {
    local build=$1 source=$2
    mkdir -p "$workdir/maps"
    cp "$source" "$workdir/map.lvl"
    ln -s "$e2e_source_dir/assets/maps/legend.txt" "$workdir/legend.txt"
    ${GRUMOK_EMULATOR:-} "$build/levelc" "$workdir/map.lvl" "$workdir/maps/test.bin"
}

play_replay() {
    local grumok=$1 build=$2 replay=$3 map=${4:-}
    make_workdir "$build"
    if [ -n "$map" ]; then
        build_test_map "$build" "$map"
    fi
    local out status=0
    out=$(cd "$workdir" && "$grumok" -headless -play "$replay" -statelog state.log 2>&1) || status=$?
    printf '%s\n' "$out"
    if [ "$status" -ne 0 ]; then
        echo "FAIL: the playback ended with status $status"
        return 1
    fi
    printf '%s\n' "$out" | grep -q "finished after .* frames, 0 lives lost" ||
        { echo "FAIL: the level was not finished in the first life"; return 1; }
    printf '%s\n' "$out" | grep -q "final state matches the recording" ||
        { echo "FAIL: the final state was not checked"; return 1; }
    if printf '%s\n' "$out" | grep -q "drift"; then
        echo "FAIL: the playback drifted"
        return 1
    fi
    echo "replay $(basename "$replay"): ok"
}

run_script() {
    local grumok=$1 build=$2
    make_workdir "$build"
    cat > "$workdir/script.txt"
    local status=0
    (cd "$workdir" && "$grumok" -headless -script script.txt -statelog state.log) || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: the script ended with status $status; last states:"
        tail -n 5 "$workdir/state.log" || true
        return 1
    fi
}

# Fails unless two pictures of the run are byte for byte the same.
same_picture() {
    cmp -s "$workdir/$1" "$workdir/$2" || { echo "FAIL: $1 and $2 differ"; return 1; }
}

# Fails unless two pictures of the run differ.
different_picture() {
    if cmp -s "$workdir/$1" "$workdir/$2"; then
        echo "FAIL: $1 and $2 are the same picture"
        return 1
    fi
}

# Runs a script whose `shot ready.bmp` marks the screen to be left, sends the
# signal once that picture exists, and fails unless the program ends on its
# own within a second with the given status.
#   signal_at_marker GRUMOK SIGNAL STATUS [SWITCHES...] < SCRIPT
signal_at_marker() {
    local grumok=$1 signal=$2 want=$3
    shift 3
    cat > "$workdir/script.txt"
    (cd "$workdir" && exec "$grumok" -headless -script script.txt "$@" > out.txt 2>&1) &
    local pid=$! i
    for i in $(seq 600); do
        [ -e "$workdir/ready.bmp" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -e "$workdir/ready.bmp" ] || { echo "FAIL: the screen was never reached"; cat "$workdir/out.txt"; kill "$pid"; return 1; }
    kill "-$signal" "$pid"
    for i in $(seq 10); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: still running a second after SIG$signal"
        kill -KILL "$pid"
        return 1
    fi
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq "$want" ] || { echo "FAIL: status $status after SIG$signal, not $want"; cat "$workdir/out.txt"; return 1; }
    rm -f "$workdir/ready.bmp"
}
