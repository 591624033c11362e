#!/usr/bin/env bash
# The browser build: the game compiled to WebAssembly with emscripten, put in
# WEB/site with its page and the data the native build NATIVE made (the
# archives data/*.kza and the shipped replays), ready for any static server.
#   tools/web/build.sh NATIVE WEB
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath -m "${1:?usage: build.sh NATIVE WEB}")
web=$(realpath -m "${2:?usage: build.sh NATIVE WEB}")
jobs=$(nproc)
# Debian's emscripten runs JavaScript tools that need Debian's node modules;
# a node from elsewhere does not look for them there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake --build "$native" --target data replays -j "$jobs"
"$root/tools/web/build-deps.sh" "$web/deps"
emcmake cmake -S "$root" -B "$web/cmake" -DCMAKE_BUILD_TYPE=Release -DGRUMOK_TESTS=OFF -DGRUMOK_BENCH=OFF \
  -DGRUMOK_DATA=OFF -DGRUMOK_WEB_DEPS="$web/deps" >/dev/null
cmake --build "$web/cmake" --target grumok -j "$jobs"

site="$web/site"
rm -rf "$site"
mkdir -p "$site/data" "$site/replays"
cp "$web/cmake/grumok.js" "$web/cmake/grumok.wasm" "$root/tools/web/index.html" "$site/"
cp "$native"/data/*.kza "$site/data/"
cp "$native"/replays/*.rpl "$site/replays/"
(cd "$site" && ls data/*.kza replays/*.rpl > manifest.txt)
echo "the browser game is in $site: serve it with (cd $site && python3 -m http.server)"
