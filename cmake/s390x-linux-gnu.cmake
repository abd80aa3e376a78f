# Cross-building for s390x, a big-endian machine, with Debian's cross compiler and the
# multiarch libraries under /usr/lib/s390x-linux-gnu; tests run through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu /usr/lib/s390x-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config must describe the s390x libraries, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/s390x-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} /)

# Named explicitly, so that the tests run whether or not the machine has binfmt support.
# The multiarch root, not /usr/s390x-linux-gnu: the cross toolchain's own C library can lag
# behind the multiarch one that libsodium:s390x brings, and its loader then fails with theirs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /)
