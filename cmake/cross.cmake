# Cross build for arm64 or armhf against a sysroot made by
# tools/cross-sysroot.sh; the tests and the data tools run under qemu-user.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/cross.cmake -DGRUMOK_CROSS_ARCH=arm64 \
#         -DGRUMOK_SYSROOT=/path/to/sysroot ...
set(GRUMOK_CROSS_ARCH "arm64" CACHE STRING "target architecture: arm64 or armhf")
set(GRUMOK_SYSROOT "" CACHE PATH "sysroot of the target's libraries")
if(GRUMOK_CROSS_ARCH STREQUAL "arm64")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(triplet aarch64-linux-gnu)
  set(qemu qemu-aarch64)
elseif(GRUMOK_CROSS_ARCH STREQUAL "armhf")
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(triplet arm-linux-gnueabihf)
  set(qemu qemu-arm)
else()
  message(FATAL_ERROR "GRUMOK_CROSS_ARCH must be arm64 or armhf")
endif()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_SYSROOT ${GRUMOK_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# BOTH: pkg-config already gives paths inside the sysroot.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L ${GRUMOK_SYSROOT})
# The sysroot's own pkg-config, which answers with paths inside it.
set(PKG_CONFIG_EXECUTABLE ${GRUMOK_SYSROOT}/pkg-config CACHE FILEPATH "pkg-config of the sysroot")
# Libraries the linked ones need in turn are found in the sysroot too.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${GRUMOK_SYSROOT}/usr/lib/${triplet} -Wl,-rpath-link,${GRUMOK_SYSROOT}/lib/${triplet}")
