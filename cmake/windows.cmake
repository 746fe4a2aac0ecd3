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
  cmake_path(NORMAL_PATH dll)
  list(APPEND QUINTIC_MINGW_RUNTIME ${dll})
endforeach()

if(TARGET quintic)
  target_sources(quintic_window PRIVATE
    ${PROJECT_SOURCE_DIR}/app/regional_settings_win.cpp
    ${PROJECT_SOURCE_DIR}/app/regional_settings_win.h)
  # Windows has no system copy of Qt's translations, which the Linux program loads for the fields'
  # context menu: the program carries the Russian one of the same Qt, from Debian's package.
  find_file(QUINTIC_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  qt_add_resources(quintic_window qt_translations PREFIX /qt/translations
    BASE /usr/share/qt6/translations FILES ${QUINTIC_QTBASE_RU})

  enable_language(RC)
  # A GUI program: no console window opens beside it. No link time in its header, so the same
  # sources give the same program.
  set_target_properties(quintic PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(quintic PRIVATE -Wl,--no-insert-timestamp)
  # With its debugging data, which scripts/build-windows moves into the debug archive when it packs
  # the stripped program: a crash address from a user's machine resolves to a source line. The
  # code is the same with and without it. It names the sources as /quintic/<path in the tree> and
  # the generated ones as /quintic/build/<path>, whatever the checkout's folder, so every checkout
  # writes the same data (gdb: set substitute-path /quintic <checkout>).
  foreach(target IN ITEMS quintic quintic_window quintic_rules solve_core solvers)
    target_compile_options(${target} PRIVATE -g -fdebug-prefix-map=${PROJECT_SOURCE_DIR}=/quintic
      -fdebug-prefix-map=${PROJECT_BINARY_DIR}=/quintic/build)
  endforeach()

  # The icon Explorer and the taskbar show, drawn from the SVG at each size Windows asks for; the
  # largest is kept as PNG, as Windows expects it.
  find_program(QUINTIC_RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(QUINTIC_ICOTOOL icotool REQUIRED)
  set(quintic_windows_dir ${PROJECT_BINARY_DIR}/windows)
  set(QUINTIC_ICO ${quintic_windows_dir}/quintic.ico)
  set(quintic_icon_pngs)
  set(quintic_icon_args)
  foreach(size IN ITEMS 16 20 24 32 40 48 64 128 256)
    set(png ${quintic_windows_dir}/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${quintic_windows_dir}
      COMMAND ${QUINTIC_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/dist/quintic.svg
      DEPENDS ${PROJECT_SOURCE_DIR}/dist/quintic.svg
      VERBATIM)
    list(APPEND quintic_icon_pngs ${png})
    if(size EQUAL 256)
      list(APPEND quintic_icon_args --raw=${png})
    else()
      list(APPEND quintic_icon_args ${png})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${QUINTIC_ICO}
    COMMAND ${QUINTIC_ICOTOOL} -c -o ${QUINTIC_ICO} ${quintic_icon_args}
    DEPENDS ${quintic_icon_pngs}
    VERBATIM)
  add_custom_target(quintic_windows_icon DEPENDS ${QUINTIC_ICO})
  add_dependencies(quintic quintic_windows_icon)

  # The version resource and the manifest, compiled into the program with its icon.
  set(QUINTIC_MANIFEST ${quintic_windows_dir}/quintic.exe.manifest)
  set(QUINTIC_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
  set(QUINTIC_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
  configure_file(${PROJECT_SOURCE_DIR}/dist/windows/quintic.exe.manifest.in ${QUINTIC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/dist/windows/quintic.rc.in ${quintic_windows_dir}/quintic.rc @ONLY)
  target_sources(quintic PRIVATE ${quintic_windows_dir}/quintic.rc)
  set_source_files_properties(${quintic_windows_dir}/quintic.rc
    DIRECTORY ${PROJECT_SOURCE_DIR}/app
    PROPERTIES OBJECT_DEPENDS "${QUINTIC_ICO};${QUINTIC_MANIFEST}")

  # The portable folder: the program, the DLLs it loads, Qt's Windows platform plugin and native
  # style, the help page where the window's note names it (help\Algebra.htm), and the licence
  # texts of what is shipped with it. The zip, the installer and its uninstaller take exactly what
  # is installed here: another data file is one more install(FILES ...) line.
  install(TARGETS quintic RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/help/Algebra.htm DESTINATION help)
  install(FILES ${QUINTIC_MINGW_RUNTIME} DESTINATION .)
  install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
    DESTINATION .)
  install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
  install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
  install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION licenses/qt)
  # The runtime's terms are in the copyright file of the Debian package that holds each DLL.
  foreach(dll IN LISTS QUINTIC_MINGW_RUNTIME)
    execute_process(COMMAND dpkg-query -S ${dll} OUTPUT_VARIABLE owner COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    install(FILES /usr/share/doc/${owner}/copyright DESTINATION licenses/mingw-w64
      RENAME ${owner}.txt)
  endforeach()
endif()

# Every test program starts through scripts/wine-run (QUINTIC_WINE_RUN, followed by --prefix and a
# Wine prefix of the build folder's own) and finds the MinGW runtime and Qt's DLLs where they are
# installed (Qt finds its plugins from there). A prefix is made on its first use.
set(quintic_dll_dirs)
foreach(dll IN LISTS QUINTIC_MINGW_RUNTIME)
  cmake_path(GET dll PARENT_PATH dir)
  list(APPEND quintic_dll_dirs ${dir})
endforeach()
if(QT6_INSTALL_PREFIX)
  list(APPEND quintic_dll_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
endif()
list(REMOVE_DUPLICATES quintic_dll_dirs)
set(QUINTIC_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run)
foreach(dir IN LISTS quintic_dll_dirs)
  list(APPEND QUINTIC_WINE_RUN --dll-dir ${dir})
endforeach()
# The unit tests and the running program share one prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUINTIC_WINE_RUN} --prefix ${PROJECT_BINARY_DIR}/wine)

if(BUILD_TESTING)
  include(FetchContent)
  # find_package(GTest) then finds this build of Debian's GoogleTest sources.
  FetchContent_Declare(GTest SOURCE_DIR /usr/src/googletest OVERRIDE_FIND_PACKAGE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  FetchContent_MakeAvailable(GTest)
endif()
