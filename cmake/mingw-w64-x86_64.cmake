# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads model, needed for std::thread).
# Usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5
# (CMake does not look in the host's multiarch folder when targeting Windows, hence JUCE_DIR.)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZAVROMEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZAVROMEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAVROMEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZAVROMEL_MINGW_TRIPLE}-windres)

# Target libraries come from the mingw sysroot and from the static libraries .ci/win64-deps.sh builds
# ($ZAVROMEL_WIN64_DEPS, by default the latest build in ~/.cache/zavromel-win64-deps); packages such as JUCE's CMake
# config live on the host. Cached, so that CMake re-running itself during a build keeps the same folder.
if(DEFINED ENV{ZAVROMEL_WIN64_DEPS})
    set(ZAVROMEL_WIN64_DEPS "$ENV{ZAVROMEL_WIN64_DEPS}" CACHE PATH "Static Windows libraries" FORCE)
elseif(NOT ZAVROMEL_WIN64_DEPS)
    set(ZAVROMEL_WIN64_DEPS "$ENV{HOME}/.cache/zavromel-win64-deps/current" CACHE PATH "Static Windows libraries")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${ZAVROMEL_MINGW_TRIPLE} ${ZAVROMEL_WIN64_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${ZAVROMEL_WIN64_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Self-contained binaries: no libgcc/libstdc++/winpthread DLLs to ship next to the plug-in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Lets ctest, GoogleTest discovery and try_run start Windows programs under Wine.
find_program(ZAVROMEL_WINE wine)
if(ZAVROMEL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
endif()
