#!/bin/bash
# Instructions per design of each design case of design_bench, counted by callgrind: what the
# machine's load cannot change, so that two builds (two commits) compare by their counts.
#
#   bench/design_instructions.sh BUILD_DIR [FILTER] [MIN_TIME]
#
# BUILD_DIR holds bench/design_bench (a release build: RelWithDebInfo). FILTER picks the cases
# (a regular expression over their names; all the design commands when left out). Each case runs
# under callgrind for MIN_TIME seconds of the benchmark's own clock (1 when left out), counting
# only inside each design command (DesignCommands::runCommand, the whole command as the window
# runs it), one count per design. Printed per case:
# the number of designs counted, the first design of a run (the program state fresh: the
# libraries read as at a start) and the median of the designs after it (the same inputs designed
# again), in instructions.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [FILTER] [MIN_TIME]}
filter=${2:-'^(auto|interactive)_'}
mintime=${3:-1}
command='kolvar::DesignCommands::runCommand(kolvar::DesignCommands::Model, bool)'
bench=$build/bench/design_bench
[ -x "$bench" ] || { echo "no $bench" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-36s %7s %15s %15s\n' case designs first again
"$bench" --benchmark_list_tests=true --benchmark_filter="$filter" | while read -r name; do
    rm -f "$work"/cg.*
    exact=$(printf '%s' "$name" | sed 's/[][()+.*?^$|{}\\]/\\&/g')
    # A dump before each run of the case (a fresh program state, nothing counted in it) and after
    # each design: the designs in their order, each run's first after a dump of nothing.
    valgrind --tool=callgrind --collect-atstart=no \
        --toggle-collect="$command" --dump-after="$command" \
        --dump-before='*designBenchmark*' \
        --callgrind-out-file="$work/cg.%p" \
        "$bench" --benchmark_filter="^$exact\$" --benchmark_min_time="$mintime" </dev/null >/dev/null 2>&1
    # Each dump's total, in the order written: a dump of nothing begins a run.
    for f in $(cd "$work" && ls cg.* | sort -t. -k3,3n); do
        awk '/^(summary|totals):/ { print $2; exit }' "$work/$f"
    done | awk '$1 == 0 { fresh = 1; next } { print (fresh ? "first" : "again"), $1; fresh = 0 }' >"$work/designs"
    n=$(wc -l <"$work/designs")
    first=$(awk '$1 == "first" { print $2; exit }' "$work/designs")
    again=$(awk '$1 == "again" { print $2 }' "$work/designs" | sort -n)
    m=$(printf '%s\n' "$again" | grep -c . || true)
    median=$([ "$m" -gt 0 ] && printf '%s\n' "$again" | sed -n "$(((m + 1) / 2))p" || echo 0)
    printf '%-36s %7d %15d %15d\n' "$name" "$n" "${first:-0}" "$median"
done
