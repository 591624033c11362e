#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer. The layers,
# lowest first: the files the game reads; the platform (display, sound,
# controls) and the readers of the data sources; the rules (world, figure,
# actors); the files a player keeps; the frame loop and its screens; the title
# menu; the application. A folder may include its own layer and the ones below.
#   tools/layercheck.sh [SOURCE_DIR]
set -eu
src=${1:-$(dirname "$0")/..}/src
declare -A layer=([resources]=0 [datatools]=1 [gfx]=1 [audio]=1 [input]=1 [world]=2 [figure]=2 [actors]=2
                  [persist]=3 [flow]=4 [menu]=5 [app]=6)
bad=0
for file in "$src"/*/*.h "$src"/*/*.cpp; do
    folder=$(basename "$(dirname "$file")")
    [ -n "${layer[$folder]+x}" ] || { echo "layercheck: no layer for src/$folder"; bad=1; continue; }
    while IFS= read -r target; do
        [ -n "${layer[$target]+x}" ] || continue
        if [ "${layer[$target]}" -gt "${layer[$folder]}" ]; then
            echo "layercheck: src/$folder/$(basename "$file") includes $target/, a higher layer"
            bad=1
        fi
    done < <(sed -n 's/^#include "\([a-z]*\)\/.*/\1/p' "$file" | sort -u)
done
# The compilers of the data sources sit beside the platform, not on it: they
# only read and write files, and their tools link no SDL.
for file in "$src"/datatools/*.h "$src"/datatools/*.cpp; do
    if grep -Eq '^#include (<SDL|"(gfx|audio|input)/)' "$file"; then
        echo "layercheck: src/datatools/$(basename "$file") includes the platform or SDL"
        bad=1
    fi
done
[ "$bad" -eq 0 ] && echo "layercheck: every include points down or sideways"
exit "$bad"
