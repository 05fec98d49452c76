#!/usr/bin/env bash
# Times whole velmorw runs on generated decks, side by side in one run:
#  (a) the large grid run (101 x 101 x 3 nodes, KEND 200, output every 20
#      steps with intermittent output, continuous extended source, bounded
#      width);
#  (b) the front end's start-up deck (examples/grid_run.dat: 41 x 41 nodes,
#      NMAX 1000, steps 100 to 101);
#  (c) an observation-point run of 100 points, NGL 64, bounded width and
#      depth, NMAX 1000.
# Each case runs with the default settings (the fast path, threads as the
# program chooses them) and with VELMORW_REFERENCE=1 (the direct
# single-threaded evaluation) on the same CPUs, the two alternating run by
# run so that a busy moment of the machine falls on both; the figures are the
# medians of the whole-process wall-clock times, their ratio, the larger peak
# resident memory of the two, and whether the two wrote the same bytes.
# Where CPUs 0 and 1 are both available the whole script runs under
# `taskset -c 0,1`, the two-CPU machine the figures are stated for.
# Usage: bench/solver/time_runs.sh [path/to/velmorw] [rounds]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
velmorw=$(realpath "${1:-$root/build/bin/velmorw}")
rounds=${2:-11}

if [ -z "${TIME_RUNS_PINNED:-}" ] && command -v taskset >/dev/null &&
    taskset -c 0,1 true 2>/dev/null; then
    TIME_RUNS_PINNED=1 exec taskset -c 0,1 "$0" "$velmorw" "$rounds"
fi
unset VELMORW_THREADS VELMORW_REFERENCE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The runs start a copy of the program written in one piece. The linker
# writes its output a few bytes at a time (some ten thousand writes), and the
# kernel keeps a file written so in as many small pieces of page cache until
# it is next read from disk; every start then maps them one by one, which
# here cost 0.15 to 0.3 ms a start. An installed program, or one read back
# from disk, starts without that, and so does the copy.
cp "$velmorw" "$work/velmorw"
velmorw=$work/velmorw

# Reals in 10-column fields with a decimal point, eight to a record.
real_list() {
    local count=0 line=""
    for v in "$@"; do
        line+=$(printf "%10.2f" "$v")
        count=$((count + 1))
        if [ $((count % 8)) -eq 0 ]; then
            echo "$line"
            line=""
        fi
    done
    [ -n "$line" ] && echo "$line"
    return 0
}

large_grid_deck() {
    printf "%5d\n" 0
    printf "%-80s\n" "LARGE GRID RUN: CONTINUOUS EXTENDED SOURCE, BOUNDED WIDTH"
    printf "%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d\n" 101 101 3 1000 20 200 20 1 0 1 2 1 0 0
    printf "%10.2f%10.2f%10.2f%10.2f%10.2f%10.2f%10.2f%10.2f\n" 0 100 0 10 40 60 0 5
    printf "%10.2f%10.2f%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f\n" 0.3 10 0.01 5 0.5 0.05 0 0
    printf "%10.5f%10.5f%10.2f%10.2f%10.5f%10.2f%10.2f%10.4f\n" 0 0.0001 1600 1000 0.0001 5 2000 10
    real_list $(seq 0 5 500)
    real_list $(seq 0 1 100)
    real_list 0 2.5 5
}

point_deck() {
    printf "%5d\n" 1
    printf "%-80s\n" "OBSERVATION POINTS: BOUNDED WIDTH AND DEPTH"
    printf "%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d\n" 0 0 0 1000 100 101 1 1 0 0 2 1 1 0 64
    printf "%10.2f%10.2f%10.2f%10.2f%10.2f%10.2f%10.2f%10.2f\n" 10 100 0 10 40 60 0 2
    printf "%10.2f%10.2f%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f\n" 0.3 10 0.01 5 0.5 0.05 0 0
    printf "%10.5f%10.5f%10.2f%10.2f%10.5f%10.2f%10.2f%10.4f\n" 0 0.0001 1600 1000 0.0001 5 2000 10
    printf "%5d\n" 100
    for i in $(seq 0 99); do
        printf "%12.5e %12.5e %12.5e\n" $((5 + 20 * (i % 10))) $((30 + 4 * (i / 10))) "$(echo "0.5 + 0.05 * $i" | bc)"
    done
}

# Wall-clock time in microseconds of one velmorw run in the current
# directory; "reference" selects the direct evaluation. The run is started
# straight from this shell so that the figure holds little beyond the
# program's own start and exit.
run_us() {
    local start end
    start=${EPOCHREALTIME/./}
    if [ "$1" = reference ]; then
        VELMORW_REFERENCE=1 "$velmorw"
    else
        "$velmorw"
    fi
    end=${EPOCHREALTIME/./}
    echo $((end - start))
}

# Peak resident memory in kB of one run in the current directory.
peak_kb() {
    if [ "$1" = reference ]; then
        VELMORW_REFERENCE=1 /usr/bin/time -f "%M" -o time.txt "$velmorw"
    else
        /usr/bin/time -f "%M" -o time.txt "$velmorw"
    fi
    cat time.txt
}

median() {
    printf "%s\n" "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}

milliseconds() {
    printf "%d.%03d ms" $(($1 / 1000)) $(($1 % 1000))
}

# One case in directory $1 named $2: interleaved runs, then the figures.
compare() {
    local dir=$1 name=$2
    local -a fast=() ref=()
    cd "$dir"
    run_us default >/dev/null # first touch of the program and the deck
    for _ in $(seq "$rounds"); do
        ref+=("$(run_us reference)")
        fast+=("$(run_us default)")
    done
    local ref_kb fast_kb same=no
    ref_kb=$(peak_kb reference)
    mkdir -p reference
    cp vm1.out vm1.con reference/
    fast_kb=$(peak_kb default)
    if cmp -s vm1.out reference/vm1.out && cmp -s vm1.con reference/vm1.con; then
        same=yes
    fi
    local ref_med fast_med
    ref_med=$(median "${ref[@]}")
    fast_med=$(median "${fast[@]}")
    local peak=$((ref_kb > fast_kb ? ref_kb : fast_kb))
    echo "$name:"
    echo "    direct (VELMORW_REFERENCE=1): $(milliseconds "$ref_med"), peak ${ref_kb} kB"
    echo "    default settings:             $(milliseconds "$fast_med"), peak ${fast_kb} kB"
    echo "    speed-up $(echo "scale=1; $ref_med / $fast_med" | bc)x; peak memory ${peak} kB" \
        "($( [ "$peak" -lt 16384 ] && echo under || echo over ) 16 MB); identical output: $same"
    cd - >/dev/null
}

mkdir -p "$work/large" "$work/startup" "$work/points"
large_grid_deck > "$work/large/vm1.dat"
cp "$root/examples/grid_run.dat" "$work/startup/vm1.dat"
point_deck > "$work/points/vm1.dat"

echo "CPUs: $(taskset -pc $$ 2>/dev/null | sed 's/.*: //' || nproc); median of $rounds interleaved runs"
compare "$work/large" "(a) large grid run, 101 x 101 x 3, KEND 200"
compare "$work/startup" "(b) start-up deck, whole process"
compare "$work/points" "(c) 100 observation points, NGL 64"
