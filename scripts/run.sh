#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts it. Everything about the build
# goes to standard error, so that standard output is the program's alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
echo "Building yelt (release); the first build takes a little while..." >&2
cmake --preset release >&2
cmake --build --preset release >&2
exec build/release/app/yelt
