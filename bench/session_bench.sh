#!/usr/bin/env bash
# Pipes scripted sessions of N games into the built program and reports games per second and
# peak memory, so that growth with N shows. Usage: bench/session_bench.sh [N ...]
# Runs with bash 3.2 and BSD tools as well as on Linux.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
program=${YELT_PROGRAM:-build/bench/app/yelt}
run_timed=build/bench/bench/run_timed

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each size runs five times; the fastest time and the smallest peak are reported, since the
# noise of a shared machine only ever adds.
printf '%8s %12s %12s %12s %14s\n' games seconds games/s us/game peak_rss_KiB
[ $# -gt 0 ] || set -- 10 10000
for games in "$@"; do
  awk -v g="$games" 'BEGIN { printf "yes\n\n"; for (i = 0; i < g; i++) printf "16\n4\n4\nno\n\n" }' \
    >"$work/input"
  : >"$work/runs"
  for _ in 1 2 3 4 5; do
    "$run_timed" "$work/input" "$program" >>"$work/runs"
  done
  awk -v g="$games" '
    { if (NR == 1 || $1 < best) best = $1; if (NR == 1 || $2 < rss) rss = $2 }
    END {
      per_game = g > 0 ? best * 1e6 / g : 0
      printf "%8d %12.4f %12.0f %12.2f %14d\n", g, best, g / best, per_game, rss
    }
  ' "$work/runs"
done
