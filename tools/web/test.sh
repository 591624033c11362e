#!/usr/bin/env bash
# The browser test: puppeteer-core from npm (tests/web's lock) drives Debian's
# chromium over the web build WEB/site, against the desktop program of NATIVE.
#   tools/web/test.sh NATIVE WEB
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath -m "${1:?usage: test.sh NATIVE WEB}")
web=$(realpath -m "${2:?usage: test.sh NATIVE WEB}")
cmake --build "$native" --target grumok -j "$(nproc)"
cd "$root/tests/web"
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
node webtest.js "$web/site" "$native"
