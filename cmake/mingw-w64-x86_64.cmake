# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, for std::thread and std::mutex). scripts/windows-build.sh uses it;
# ST_WINDOWS_DEPS names the folder with the static SDL2, libpng, giflib,
# GoogleTest and CLI11 it has built or copied (scripts/windows_deps.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ST_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ST_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ST_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ST_MINGW}-windres)
set(CMAKE_AR ${ST_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ST_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_STRIP ${ST_MINGW}-strip CACHE FILEPATH "")

if(NOT ST_WINDOWS_DEPS AND DEFINED ENV{ST_WINDOWS_DEPS})
  set(ST_WINDOWS_DEPS $ENV{ST_WINDOWS_DEPS})
endif()
# The toolchain file is read again for every try_compile: pass the folder on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ST_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${ST_MINGW})
if(ST_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${ST_WINDOWS_DEPS}/prefix)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries only, so that the programs need no DLL beside them: the
# cache holds no import library, and Debian's MinGW zlib has both.
set(ZLIB_USE_STATIC_LIBS ON)

# libgcc, libstdc++ and winpthread linked in: the .exe imports system DLLs alone.
# No link time in the header, so that the same tree makes the same .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
# A release is stripped by the linker: strip itself would write the time in again.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
# GCC 12's libstdc++ trips its own -Wrestrict in std::string's inlined copies
# at -O2 (GCC bug 105329), a false alarm that -Werror would make fatal.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
# ctest runs the Windows test suites under Wine (WINEPREFIX as the caller sets it).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine_run.sh)
