#!/usr/bin/env bash
# Installs whatever the chosen step needs and the machine lacks: as root on Debian through
# apt-get, on macOS through Homebrew; elsewhere it names what to install and stops.
# Usage: scripts/deps.sh run|test|platforms|hardening
# Works with bash 3.2 and BSD tools. Progress goes to standard error.
set -euo pipefail

step=${1:-}

debian_run="cmake ninja-build g++ pkg-config libsodium-dev"
debian_test="$debian_run libgtest-dev libbenchmark-dev"
# clang with libc++ (GoogleTest from Debian's sources), and s390x through the cross compiler,
# multiarch libraries and qemu-user.
debian_platforms="$debian_run clang libc++-dev libc++abi-dev googletest qemu-user
  g++-s390x-linux-gnu libc6:s390x libstdc++6:s390x libsodium-dev:s390x libgtest-dev:s390x"
debian_hardening="$debian_test clang libclang-rt-dev valgrind clang-format clang-tidy groff-base
  shellcheck"
brew_run="cmake ninja pkg-config libsodium"
brew_test="$brew_run googletest google-benchmark"
brew_platforms="$brew_run googletest"
# Homebrew has no valgrind for current Macs, and Apple's clang has no libFuzzer: the hardening
# script skips those two gates on macOS and says so.
brew_hardening="$brew_test llvm clang-format groff shellcheck"

case "$step" in
  run) debian=$debian_run brew=$brew_run ;;
  test) debian=$debian_test brew=$brew_test ;;
  platforms) debian=$debian_platforms brew=$brew_platforms ;;
  hardening) debian=$debian_hardening brew=$brew_hardening ;;
  *)
    echo "usage: scripts/deps.sh run|test|platforms|hardening" >&2
    exit 2
    ;;
esac

if command -v dpkg-query >/dev/null && command -v apt-get >/dev/null; then
  missing=""
  foreign=""
  for p in $debian; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing="$missing $p"
      case "$p" in *:*) foreign="$foreign ${p#*:}" ;; esac
    fi
  done
  [ -z "$missing" ] && exit 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages:$missing" >&2
    echo "Install them as root: apt-get install$missing" >&2
    exit 1
  fi
  for arch in $foreign; do
    dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
  done
  echo "Installing:$missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >&2
  # shellcheck disable=SC2086 # one word a package
  if ! apt-get install -y -qq --no-install-recommends $missing </dev/null >&2; then
    echo "Could not install:$missing" >&2
    exit 1
  fi
elif command -v brew >/dev/null; then
  for p in $brew; do
    brew list --formula "$p" >/dev/null 2>&1 || brew install "$p" >&2
  done
  if [ "$step" = hardening ]; then
    echo "Not to be had through Homebrew here: valgrind, and libFuzzer for Apple's clang;" \
      "scripts/hardening.sh skips those two gates." >&2
  fi
else
  # Elsewhere the package names are unknown: check what is needed by what it provides.
  missing=""
  command -v cmake >/dev/null || missing="$missing, CMake 3.25 or newer"
  command -v ninja >/dev/null || missing="$missing, Ninja"
  command -v c++ >/dev/null || missing="$missing, a C++20 compiler"
  command -v pkg-config >/dev/null || missing="$missing, pkg-config"
  pkg-config --exists libsodium 2>/dev/null || missing="$missing, libsodium with its headers"
  if [ -n "$missing" ]; then
    echo "Neither apt-get nor Homebrew is here. Please install: ${missing#, }" >&2
    exit 1
  fi
  if [ "$step" != run ]; then
    echo "Neither apt-get nor Homebrew is here: this step also needs GoogleTest" \
      "and Google Benchmark (and for hardening: clang, valgrind, clang-tidy, shellcheck)." >&2
  fi
fi
