#!/usr/bin/env bash
# Times whole velmorw runs on generated decks, side by side in one run:
#  (a) the large grid run (101 x 101 x 3 nodes, KEND 200, output every 20
#      steps with intermittent output, continuous extended source, bounded
#      width): the fast path on 2 threads against the direct single-threaded
#      evaluation (VELMORW_REFERENCE=1), best of three whole runs each, with
#      the ratio and the peak memory;
#  (b) the front end's start-up deck (examples/grid_run.dat: 41 x 41 nodes,
#      NMAX 1000, steps 100 to 101), whole process;
#  (c) an observation-point run of 100 points, NGL 64, bounded width and
#      depth, NMAX 1000.
# Usage: bench/solver/time_runs.sh [path/to/velmorw]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
velmorw=$(realpath "${1:-$root/build/bin/velmorw}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

# Peak resident memory in kB of one velmorw run in directory $1 with extra
# environment $2...
peak_kb() {
    local dir=$1
    shift
    (cd "$dir" && env "$@" /usr/bin/time -f "%M" -o time.txt "$velmorw")
    cat "$dir/time.txt"
}

# Best of three wall-clock times in microseconds.
best_of_three_us() {
    local dir=$1
    shift
    local best=""
    for _ in 1 2 3; do
        local start end us
        start=$(date +%s%N)
        (cd "$dir" && env "$@" "$velmorw")
        end=$(date +%s%N)
        us=$(((end - start) / 1000))
        if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
    done
    echo "$best"
}

milliseconds() {
    printf "%d.%03d ms" $(($1 / 1000)) $(($1 % 1000))
}

mkdir -p "$work/large" "$work/startup" "$work/points"
large_grid_deck > "$work/large/vm1.dat"
cp "$root/examples/grid_run.dat" "$work/startup/vm1.dat"
point_deck > "$work/points/vm1.dat"

fast_us=$(best_of_three_us "$work/large" VELMORW_THREADS=2)
fast_kb=$(peak_kb "$work/large" VELMORW_THREADS=2)
cp "$work/large/vm1.out" "$work/large/fast.out"
cp "$work/large/vm1.con" "$work/large/fast.con"
ref_us=$(best_of_three_us "$work/large" VELMORW_THREADS=1 VELMORW_REFERENCE=1)
ref_kb=$(peak_kb "$work/large" VELMORW_THREADS=1 VELMORW_REFERENCE=1)
same=no
if cmp -s "$work/large/vm1.out" "$work/large/fast.out" && cmp -s "$work/large/vm1.con" "$work/large/fast.con"; then
    same=yes
fi
echo "(a) large grid run, direct single-threaded (best of 3): $(milliseconds "$ref_us"), peak ${ref_kb} kB"
echo "(a) large grid run, fast path, 2 threads (best of 3):   $(milliseconds "$fast_us"), peak ${fast_kb} kB"
echo "(a) speed-up: $(echo "scale=1; $ref_us / $fast_us" | bc)x; identical output: $same"
echo "(b) start-up deck, whole process (best of 3): $(milliseconds "$(best_of_three_us "$work/startup")")"
echo "(c) 100 observation points, NGL 64, all cores (best of 3): $(milliseconds "$(best_of_three_us "$work/points")")"
echo "(c) 100 observation points, NGL 64, 1 thread (best of 3):  $(milliseconds "$(best_of_three_us "$work/points" VELMORW_THREADS=1)")"
