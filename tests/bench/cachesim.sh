#!/bin/sh
# What a frame costs the processor, counted rather than timed: the frame benchmarks run under
# callgrind's cache simulator, and for each one the instructions of a frame and the memory it
# misses in the last cache, per frame. The same figures on every run whatever else the machine
# is doing, so two builds compare on a machine too busy to time them. Not a test; slow (a few
# minutes for each benchmark). Needs valgrind (a Debian package).
#   sh tests/bench/cachesim.sh [BUILD] [FILTER]
# Settings, all optional:
#   FRAMES=N    frames counted for each benchmark (default 20)
#   LL=BYTES    the last cache simulated (default 8388608: 8 MB, a laptop's; 16-way, 64-byte lines)
#   WIDE=1      rows blended eight pixels at a time, as on processors with AVX2: their
#               instructions are counted, but their misses are not (the simulator sees none).
#               Valgrind runs no AVX-512, so the sixteen-pixel rows are never counted
# The columns, each per frame: millions of instructions, of data reads and of data writes, and
# the megabytes read and written past the last cache (lines missed there, times 64).
set -eu
BUILD=${1:-build}
FILTER=${2:-.}
FRAMES=${FRAMES:-20}
LL=${LL:-8388608}
command -v valgrind >/dev/null || { echo "cachesim: valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
BENCH=$(cd "$BUILD/tests/bench" && pwd)/frame_bench
[ -x "$BENCH" ] || { echo "cachesim: no $BENCH (configure with the benchmarks on)" >&2; exit 1; }
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
# The benchmark finds the game's data itself; the counts start once its frames do.
[ -n "${WIDE:-}" ] && export BRV_BENCH_WIDE=1
BRV_BENCH_FRAMES=$FRAMES valgrind --tool=callgrind --cache-sim=yes --LL="$LL,16,64" \
    --callgrind-out-file="$OUT/cg.out" "$BENCH" --benchmark_filter="$FILTER" >"$OUT/log" 2>&1 ||
    { tail -20 "$OUT/log" >&2; exit 1; }
printf '%-22s %8s %8s %8s %9s %9s\n' benchmark Minstr Mreads Mwrites "LL MB rd" "LL MB wr"
# One file for each benchmark's frames (written at its end), and the program's own at exit.
for f in "$OUT"/cg.out.*; do
    awk '
        /^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); name = $1; split($2, fr, "="); frames = fr[2] }
        /^events: / { for (i = 2; i <= NF; ++i) col[$i] = i - 1 }
        /^(summary|totals): / { for (i = 2; i <= NF; ++i) v[i - 1] = $i }
        END {
            if (name == "" || frames <= 0) exit
            mb = 64 / 1048576 / frames
            printf "%-22s %8.2f %8.2f %8.2f %9.2f %9.2f\n", name, v[col["Ir"]] / 1e6 / frames,
                v[col["Dr"]] / 1e6 / frames, v[col["Dw"]] / 1e6 / frames, v[col["DLmr"]] * mb, v[col["DLmw"]] * mb
        }' "$f"
done
