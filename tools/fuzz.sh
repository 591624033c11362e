#!/usr/bin/env bash
# Runs every fuzz target for a set time on its corpus and prints one line of
# figures per target; fails when a target finds a crash, a leak or undefined
# behaviour (the reproducer is left in the scratch folder, named in the log).
#   tools/fuzz.sh FUZZ_BUILD DATA_BUILD SECONDS [CORPUS_ROOT] [TARGET...]
# FUZZ_BUILD holds the fuzz_* programs; DATA_BUILD is a normal build whose
# generated data seeds the corpora; CORPUS_ROOT (default FUZZ_BUILD/corpus)
# keeps the corpora between runs, so a campaign can go on in several sittings.
# FUZZ_RUNS, when set, ends each target after that many executions instead.
set -eu
fuzz_build=$(cd "$1" && pwd)
data_build=$(cd "$2" && pwd)
seconds=$3
corpus_root=${4:-$fuzz_build/corpus}
shift $(($# < 4 ? $# : 4))
source_dir=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(archive bmp level config hiscores savegame replay script wav module)
mkdir -p "$corpus_root"
corpus_root=$(cd "$corpus_root" && pwd)
gen=$data_build/generated

# The few smallest files of a kind, our own data.
smallest() { ls -S "$@" 2>/dev/null | tail -n 3; }

# Copies a target's seeds into its corpus the first time it runs.
seed() {
    local target=$1 dir=$corpus_root/$1
    [ -d "$dir" ] && return 0
    mkdir -p "$dir"
    case $target in
    archive) cp "$data_build/data/maps.kza" "$data_build/data/gfx.kza" "$dir/" ;;
    bmp) cp $(smallest "$gen"/gfx/*.bmp) "$dir/" ;;
    level) cp $(smallest "$gen"/maps/*.bin) "$dir/" ;;
    config) cp "$source_dir"/fuzz/seeds/config/* "$dir/" ;;
    hiscores)
        # The table a fresh run writes, and one with a player's row.
        local run
        run=$(mktemp -d)
        ln -s "$data_build/data" "$run/data"
        printf 'idle 2\n' > "$run/s.txt"
        (cd "$run" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$data_build/grumok" -headless -level 1 \
            -script s.txt > /dev/null 2>&1) || true
        cp "$run/hiscores.dat" "$dir/fresh.dat" 2>/dev/null || true
        rm -rf "$run" ;;
    savegame) printf '\x12\x30\x34\x16' > "$dir/level5.dat" ;;  # mask 0x1234, level 5
    replay) cp $(smallest "$source_dir"/assets/replays/*.rpl) "$dir/" ;;
    script) cp "$source_dir"/fuzz/seeds/script/* "$dir/" ;;
    wav) cp $(smallest "$gen"/sound/*.wav) "$dir/" ;;
    module) cp $(smallest "$gen"/music/*.mod) "$dir/" ;;
    esac
}

max_len() {
    case $1 in
    archive) echo 131072 ;;
    module) echo 65536 ;;
    bmp | wav) echo 16384 ;;
    config) echo 1024 ;;
    *) echo 4096 ;;
    esac
}

# Where the targets that read files write their input; a tmpfs such as
# /dev/shm makes those targets several times faster.
scratch=${FUZZ_SCRATCH:-$fuzz_build/fuzz-scratch}
mkdir -p "$scratch"
export LSAN_OPTIONS=suppressions=$source_dir/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=0
for target in "${targets[@]}"; do
    seed "$target"
    log=$scratch/$target.log
    status=0
    (cd "$scratch" && "$fuzz_build/fuzz_$target" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" \
        -max_len="$(max_len "$target")" \
        -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 "$corpus_root/$target" > "$log" 2>&1) || status=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    files=$(ls "$corpus_root/$target" | wc -l)
    printf '%-9s %s execs  cov %s  ft %s  corpus %s  status %s\n' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" \
        "$files" "$status"
    if [ "$status" -ne 0 ]; then
        failed=1
        grep -m 5 -E 'ERROR|SUMMARY|Test unit written' "$log" || true
        echo "  full log: $log"
    fi
    rm -rf "$scratch"/fuzz.*
done
exit "$failed"
