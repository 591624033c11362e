#!/usr/bin/env bash
# grumok -h prints the twelve help lines and exits 0 before any window opens;
# README.md lists the same lines, word for word.
set -eu
grumok=$1
readme="$(cd "$(dirname "$0")/../.." && pwd)/README.md"
out=$(SDL_VIDEODRIVER=none "$grumok" -fs -h)
[ "$(printf '%s\n' "$out" | wc -l)" -eq 12 ] || { echo "expected 12 help lines, got:"; echo "$out"; exit 1; }
[ "$(printf '%s\n' "$out" | head -n 1)" = "-w : window mode (not fullscreen)" ] || { echo "first line differs"; exit 1; }
[ "$(printf '%s\n' "$out" | tail -n 1)" = "-h : help" ] || { echo "last line differs"; exit 1; }
while IFS= read -r line; do
    grep -qxF "    $line" "$readme" || { echo "README.md does not list: $line"; exit 1; }
done <<< "$out"
echo "help: ok"
