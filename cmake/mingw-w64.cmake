# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the -posix compilers, whose C++ runtime
# has std::thread and std::mutex); used both for Qt itself and for Quintic.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(quintic_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quintic_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quintic_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quintic_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${quintic_mingw})
# Programs run on the build machine; libraries and headers come from the MinGW tree or the prefixes
# added to CMAKE_PREFIX_PATH (Qt for Windows).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
