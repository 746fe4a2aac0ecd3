# The Windows build, cross-compiled with MinGW-w64: the program's resources, the portable folder and
# the installer, and the tests, which run on Linux under Wine.
# Included after the program and before the tests are defined.

# The MinGW runtime DLLs every program of this build needs beside it, from where the compiler has them.
set(QUINTIC_MINGW_RUNTIME)
foreach(name IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
    OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${dll}" OR NOT EXISTS "${dll}")
    message(FATAL_ERROR "The MinGW runtime DLL ${name} was not found (${CMAKE_CXX_COMPILER})")
  endif()
  list(APPEND QUINTIC_MINGW_RUNTIME ${dll})
endforeach()

# Every test program starts through scripts/wine-run, in a Wine prefix of the build folder's own,
# and finds the MinGW runtime and Qt's DLLs where they are installed (Qt finds its plugins from there).
set(quintic_dll_dirs)
foreach(dll IN LISTS QUINTIC_MINGW_RUNTIME)
  cmake_path(GET dll PARENT_PATH dir)
  cmake_path(NORMAL_PATH dir)
  list(APPEND quintic_dll_dirs ${dir})
endforeach()
if(QT6_INSTALL_PREFIX)
  list(APPEND quintic_dll_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
endif()
list(REMOVE_DUPLICATES quintic_dll_dirs)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run --prefix ${PROJECT_BINARY_DIR}/wine)
foreach(dir IN LISTS quintic_dll_dirs)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --dll-dir ${dir})
endforeach()
# Made now, so that no test program's first start pays for it: the build lists each program's tests
# by starting it, with a timeout of a few seconds.
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix ${PROJECT_BINARY_DIR}/wine
  COMMAND_ERROR_IS_FATAL ANY)

if(BUILD_TESTING)
  include(FetchContent)
  # find_package(GTest) then finds this build of Debian's GoogleTest sources.
  FetchContent_Declare(GTest SOURCE_DIR /usr/src/googletest OVERRIDE_FIND_PACKAGE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  FetchContent_MakeAvailable(GTest)
endif()
