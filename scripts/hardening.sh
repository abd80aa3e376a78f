#!/usr/bin/env bash
# The gates beyond the test suite: formatting, static analysis, the manual page, the install,
# sanitizers, a memory check and fuzzing. Any finding fails the run. On macOS, where Homebrew
# has no valgrind and Apple's clang no libFuzzer, those two gates are skipped with a message.
# FUZZ_SECONDS sets how long each fuzz target runs (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh hardening

step() { printf '\n== %s\n' "$*"; }
on_macos=false
if [ "$(uname -s)" = Darwin ]; then
  on_macos=true
  # Homebrew's llvm, for clang-tidy and run-clang-tidy, is not on the PATH by default.
  PATH="$(brew --prefix llvm)/bin:$PATH"
fi

step "formatting"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "clang-format: clean"

step "shellcheck over every script"
git ls-files -z '*.sh' .ci/run | xargs -0 shellcheck
git ls-files '*.sh' .ci/run | sed 's/^/shellcheck: clean: /'

step "clang-tidy over the program, tests and benchmarks (.clang-tidy)"
cmake --preset dev >/dev/null
cmake --build --preset dev >/dev/null
sources=$(git ls-files '*.cpp' | grep -v '^fuzz/')
# shellcheck disable=SC2086 # one word a file; the names hold no spaces
run-clang-tidy -quiet -p build/dev $sources >build/dev/clang-tidy.log 2>&1 || {
  cat build/dev/clang-tidy.log
  exit 1
}
echo "clang-tidy: clean over $(echo "$sources" | wc -l | tr -d ' ') files"

step "manual page"
lint=$(groff -man -Tutf8 -ww -z man/yelt.1 2>&1)
[ -z "$lint" ] || { echo "$lint"; exit 1; }
echo "man/yelt.1: clean"

step "install into a temporary prefix"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
cmake --install build/release --prefix "$prefix" >/dev/null
for f in bin/yelt share/man/man1/yelt.1; do
  [ -f "$prefix/$f" ] || { echo "install did not put $f"; exit 1; }
  echo "installed $f"
done

step "test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake --workflow --preset sanitize

step "valgrind memcheck of a scripted session"
if $on_macos; then
  echo "skipped on macOS: Homebrew has no valgrind for current Macs"
else
  printf 'No\n\nyes\n\n8\n2\n4\nno\nx\ni\nno\n16\nfour\n4\n4\n Tom, O'"'"'Neil \nI\n\n0\n0\n0\n\n\n' |
    valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
      build/dev/app/yelt >/dev/null
  echo "valgrind: no errors, no definite leaks"
fi

step "fuzzing, and clang-tidy over the fuzz targets"
if $on_macos; then
  echo "skipped on macOS: Apple's clang has no libFuzzer"
  printf '\nall hardening gates passed (valgrind and fuzzing skipped on macOS)\n'
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
# shellcheck disable=SC2046 # one word a file; the names hold no spaces
run-clang-tidy -quiet -p build/fuzz $(git ls-files 'fuzz/*.cpp') >build/fuzz/clang-tidy.log 2>&1 || {
  cat build/fuzz/clang-tidy.log
  exit 1
}
echo "clang-tidy: clean over the fuzz targets"
seconds=${FUZZ_SECONDS:-30}
for target in read_count compose_password dialogue; do
  work=build/fuzz/corpus/$target
  mkdir -p "$work"
  log=build/fuzz/$target.log
  if ! "build/fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=512 -timeout=20 \
      -artifact_prefix="build/fuzz/$target-" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz target $target failed; the input is under build/fuzz/$target-*"
    exit 1
  fi
  echo "$target: $(grep -E '^Done [0-9]+ runs' "$log") corpus $(find "$work" -type f | wc -l | tr -d ' ') files"
done

printf '\nall hardening gates passed\n'
