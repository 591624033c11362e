#!/usr/bin/env bash
# The window on a real X display of 1280 x 1024 (Xvfb): with no switch it
# opens at the largest whole zoom that fits with room for its frame (3x,
# 960 x 720), -x1 keeps 320 x 240, -x4 gives 1280 x 960; Alt+Enter goes to
# full screen and back, and its Return does not act on the page behind it.
# Skipped where Xvfb or xdotool are not installed.
source "$(dirname "$0")/lib/e2e.sh"
command -v Xvfb > /dev/null && command -v xdotool > /dev/null && command -v xwininfo > /dev/null ||
    { echo "window_zoom: skipped (needs Xvfb, xdotool and xwininfo)"; exit 0; }
make_workdir "$2"
grumok=$1
display=:$((70 + $$ % 20))
Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2> /dev/null
    kill "$xvfb" 2> /dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
for i in $(seq 50); do xwininfo -root > /dev/null 2>&1 && break; sleep 0.1; done

# The size of the game's window, empty while it has none.
window_size() {
    local size
    size=$(xwininfo -root -tree | grep '"GRUMOK V1.10"' | grep -o '[0-9]*x[0-9]*+' | head -1)
    echo "${size%+}"
}

start() {
    (cd "$workdir" && exec "$grumok" "$@" > out.txt 2>&1) &
    game=$!
}

stop() {
    kill "$game"
    wait "$game" || true
    game=
}

# WANT may name several sizes, "A|B".
expect_size() {
    local want=$1 got
    for i in $(seq 100); do
        got=$(window_size)
        [[ "|$want|" == *"|$got|"* ]] && return
        sleep 0.1
    done
    echo "FAIL: $2: the window is $got, not $want"
    cat "$workdir/out.txt"
    exit 1
}

start -w -x1
expect_size 320x240 "-w -x1"
stop
start -w -x4
expect_size 1280x960 "-w -x4"
stop
start -w
expect_size 960x720 "-w"
sleep 1
xdotool key alt+Return
# Full screen takes the display's 640 x 480 mode where it has one, else the
# desktop's size: Xvfb offers no such mode to the classic SDL 1.2, while
# sdl12-compat offers it and scales to the desktop itself.
expect_size "1280x1024|640x480" "Alt+Enter"
xdotool key alt+Return
expect_size 960x720 "Alt+Enter again"
kill -0 "$game" || { echo "FAIL: the game ended"; exit 1; }
stop
echo "window_zoom: ok"
