#!/usr/bin/env bash
# Pipes scripted sessions of N games into the built program and reports games per second and
# peak memory, so that growth with N shows. Usage: bench/session_bench.sh [N ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program=build/release/app/yelt
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian package: time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each size runs five times; the fastest time and the smallest peak are reported, since the
# noise of a shared machine only ever adds.
printf '%8s %12s %12s %12s %14s\n' games seconds games/s us/game peak_rss_KiB
for games in ${@:-10 10000}; do
  {
    printf 'yes\n\n'
    for ((i = 0; i < games; i++)); do printf '16\n4\n4\nno\n\n'; done
  } >"$work/input"
  : >"$work/runs"
  for _ in 1 2 3 4 5; do
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/rss" "$program" <"$work/input" >/dev/null
    end=$EPOCHREALTIME
    echo "$start $end $(cat "$work/rss")" >>"$work/runs"
  done
  awk -v g="$games" '
    { s = $2 - $1; if (NR == 1 || s < best) best = s; if (NR == 1 || $3 < rss) rss = $3 }
    END { printf "%8d %12.4f %12.0f %12.2f %14d\n", g, best, g / best, best * 1e6 / g, rss }
  ' "$work/runs"
done
