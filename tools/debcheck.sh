#!/usr/bin/env bash
# The Debian package as a player gets it: its desktop entry, AppStream
# metainfo and manual page pass their validators, the manual names every
# switch, lintian finds no error, apt-get installs it with the libraries it
# needs, and the installed game plays a shipped replay to its end with a
# fresh home, writing nothing where it runs. Removes the package again.
# Needs root (apt-get).
#   tools/debcheck.sh DEB_BUILD
set -eu
build=${1:?usage: debcheck.sh DEB_BUILD}
debs=("$build"/grumok_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "debcheck: not exactly one package in $build"; exit 1; }
deb=$(cd "$(dirname "${debs[0]}")" && pwd)/$(basename "${debs[0]}")
id=io.github.grumok.Grumok
work=$(mktemp -d)
installed=0
cleanup() {
    [ "$installed" -eq 0 ] || apt-get purge -y -q grumok > /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "debcheck: FAIL: $*"; exit 1; }

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo"
man="$work/root/usr/share/man/man6/grumok.6.gz"
warnings=$(zcat "$man" | LC_ALL=C.UTF-8 groff -ww -man -z 2>&1)
[ -z "$warnings" ] || { printf '%s\n' "$warnings"; fail "groff warns on the manual page"; }
# Every switch of the help text, and those of the replays and tests.
switches=$("$build/grumok" -h | sed -n 's/^\(-[A-Za-z0-9]*\).*/\1/p')
for s in $switches -x3 -x4 -t -record -play -seed -level -headless -shot -statelog -script; do
    zcat "$man" | grep -q "^\.B[I]* \\\\${s}\( \|\$\)" || fail "the manual page does not name $s"
done
lintian --fail-on error "$deb" || fail "lintian"

apt-get install -y -q "$deb"
installed=1
mkdir -p "$work/home" "$work/elsewhere"
out=$(cd "$work/elsewhere" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    /usr/games/grumok -headless -play /usr/share/games/grumok/replays/level01.rpl 2>&1) ||
    { printf '%s\n' "$out"; fail "the installed game did not play its replay"; }
printf '%s\n' "$out" | grep -q "final state matches the recording" || { printf '%s\n' "$out"; fail "replay not ended"; }
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files written in the working folder: $(ls -A "$work/elsewhere")"
[ -s "$work/home/.local/share/grumok/hiscores.dat" ] || fail "no hiscores in ~/.local/share/grumok"
echo "debcheck: $(basename "$deb") ok: $(dpkg-deb -f "$deb" Depends)"
