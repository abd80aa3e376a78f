#!/usr/bin/env bash
# The test suite on the platforms the program claims beyond the development build: clang with
# libc++ (the standard library of macOS), and s390x, a big-endian machine, under qemu-user.
# On Debian each step runs or fails; it never passes without running its tests.
set -euo pipefail
cd "$(dirname "$0")/.."

step() { printf '\n== %s\n' "$*"; }

if [ "$(uname -s)" = Darwin ]; then
  step "clang with libc++"
  echo "macOS: scripts/test.sh already builds and tests with clang and libc++"
  step "s390x under qemu-user"
  echo "skipped on macOS: it needs Debian's s390x cross compiler, multiarch libraries and qemu-user"
  exit 0
fi

bash scripts/deps.sh platforms

step "clang with libc++: build with warnings as errors, then every test"
cmake --workflow --preset libcxx
for binary in build/libcxx/tests/yelt_tests build/libcxx/app/yelt; do
  if ! ldd "$binary" | grep -q 'libc++\.so'; then
    echo "$binary is not linked with libc++" >&2
    exit 1
  fi
done
echo "linked with libc++: the tests and the program"

step "s390x (big-endian) under qemu-user: cross-built unit tests"
command -v qemu-s390x >/dev/null || { echo "qemu-s390x is missing (Debian: qemu-user)" >&2; exit 1; }
cmake --workflow --preset s390x
s390x-linux-gnu-readelf -h build/s390x/tests/yelt_tests | grep -q 'big endian' || {
  echo "build/s390x/tests/yelt_tests is not a big-endian s390x program" >&2
  exit 1
}
echo "ran as a big-endian s390x program through qemu-s390x"
