# Linux arm64 with Debian's cross compiler (crossbuild-essential-arm64) and the arm64 builds of the libraries,
# installed side by side with the build machine's own (multiarch: the -dev:arm64 packages).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch keeps the target's libraries and CMake packages in /usr/lib/aarch64-linux-gnu of the build machine's
# own root, so the search stays on that root and the library architecture above picks the arm64 folders.
# pkg-config goes through the cross wrapper, which reads only the arm64 .pc files.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# What the build runs of its own output (test discovery, the tests) goes through qemu-aarch64.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/qemu-aarch64-run)
