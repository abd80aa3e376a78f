#!/usr/bin/env bash
# Installs whatever the chosen step needs and the machine lacks.
# Usage: scripts/deps.sh run|test|hardening
set -euo pipefail

step=${1:?usage: scripts/deps.sh run|test|hardening}

debian_run=(cmake ninja-build g++ pkg-config libsodium-dev)
debian_test=("${debian_run[@]}" libgtest-dev libbenchmark-dev)
debian_hardening=("${debian_test[@]}" clang libclang-rt-dev valgrind clang-format groff-base)
brew_run=(cmake ninja pkg-config libsodium)
brew_test=("${brew_run[@]}" googletest google-benchmark)
brew_hardening=("${brew_test[@]}" llvm clang-format groff)

case "$step" in
  run) debian=("${debian_run[@]}"); brew=("${brew_run[@]}") ;;
  test) debian=("${debian_test[@]}"); brew=("${brew_test[@]}") ;;
  hardening) debian=("${debian_hardening[@]}"); brew=("${brew_hardening[@]}") ;;
  *) echo "usage: scripts/deps.sh run|test|hardening" >&2; exit 2 ;;
esac

if command -v dpkg-query >/dev/null && command -v apt-get >/dev/null; then
  missing=()
  for p in "${debian[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && exit 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
elif command -v brew >/dev/null; then
  for p in "${brew[@]}"; do
    brew list --formula "$p" >/dev/null 2>&1 || brew install "$p"
  done
else
  # Elsewhere the package names are unknown: check what is needed by what it provides.
  missing=()
  command -v cmake >/dev/null || missing+=("CMake 3.25 or newer")
  command -v ninja >/dev/null || missing+=("Ninja")
  command -v c++ >/dev/null || missing+=("a C++20 compiler")
  command -v pkg-config >/dev/null || missing+=("pkg-config")
  pkg-config --exists libsodium 2>/dev/null || missing+=("libsodium with its development files")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Neither apt-get nor Homebrew is here. Please install: ${missing[*]}" >&2
    exit 1
  fi
  if [ "$step" != run ]; then
    echo "Neither apt-get nor Homebrew is here: the tests also need GoogleTest and Google Benchmark."
  fi
fi
