# The web build: Debian's emscripten compiles the same sources to WebAssembly. The top-level
# CMakeLists includes this file when the Emscripten toolchain is in use (the `web` presets).
#
# Without SIX_WEB_SDL_PREFIX only the SDL-free libraries and their unit tests are built; the
# tests run under node (ctest runs them through CMAKE_CROSSCOMPILING_EMULATOR) with the real
# file system, so they read the assets and write their temporary folders as natively.
# SIX_WEB_SDL_PREFIX names the folder scripts/web/build-sdl.sh built SDL2 and its companions into.

set(SIX_WEB_SDL_PREFIX "" CACHE PATH "SDL2 and its companions built for wasm (scripts/web/build-sdl.sh)")
if(SIX_WEB_SDL_PREFIX)
    # The game for the page; its tests run natively and the SDL-free ones in the `web` build.
    set(SIX_BUILD_TESTS OFF CACHE BOOL "" FORCE)
else()
    set(SIX_WITH_SDL OFF CACHE BOOL "" FORCE)
endif()
# Google Benchmark and libFuzzer are native tools.
set(SIX_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(SIX_BUILD_FUZZ OFF CACHE BOOL "" FORCE)

# Exceptions are off by default in emscripten; a caught script error must stay a C++ exception
# instead of ending the program as an uncaught JS one. They are WebAssembly's own, which every
# browser of the last years runs: emscripten's older kind sends each call that may throw out to
# JS and back, which made the game's start a third slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Node programs (the tests and tools) see the real file system; the game in the page and its
# raster worker do not.
add_link_options("$<$<AND:$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,sixsquares>>,$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,sixraster>>>:-sNODERAWFS=1>")

# emcc's optimizing passes run JS tools that need Debian's node modules.
find_program(SIX_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# emcmake names node with a flag node 20 no longer takes; the output of emscripten 3.1.6 must not
# see node's own fetch, or it fetches its .wasm file as a URL.
set(CMAKE_CROSSCOMPILING_EMULATOR "${SIX_NODE};--no-experimental-fetch" CACHE STRING
    "Runs the wasm test programs" FORCE)

# The header-only libraries come from Debian's native packages: their headers are linked into a
# folder of their own, since adding /usr/include would put the host's C library before
# emscripten's.
set(_six_web "${CMAKE_BINARY_DIR}/web-deps")
file(MAKE_DIRECTORY "${_six_web}/include" "${_six_web}/pkgconfig")
foreach(header nlohmann CLI)
    file(CREATE_LINK "/usr/include/${header}" "${_six_web}/include/${header}" SYMBOLIC)
endforeach()

add_library(six_web_headers INTERFACE)
target_include_directories(six_web_headers SYSTEM INTERFACE "${_six_web}/include")

# Each find_package of a header-only library finds a config file of ours that hands out the
# folder above.
foreach(pkg nlohmann_json CLI11)
    file(WRITE "${_six_web}/${pkg}/${pkg}Config.cmake"
         "if(NOT TARGET ${pkg}::${pkg})\n"
         "    add_library(${pkg}::${pkg} INTERFACE IMPORTED)\n"
         "    set_target_properties(${pkg}::${pkg} PROPERTIES INTERFACE_LINK_LIBRARIES six_web_headers)\n"
         "endif()\n")
    set(${pkg}_DIR "${_six_web}/${pkg}" CACHE PATH "" FORCE)
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "${_six_web}/pkgconfig")

# GoogleTest from the sources Debian ships with it, built for wasm.
if(SIX_BUILD_TESTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    file(WRITE "${_six_web}/GTest/GTestConfig.cmake" "# GoogleTest is built in this tree.\n")
    set(GTest_DIR "${_six_web}/GTest" CACHE PATH "" FORCE)
endif()

# The game for the page: SDL2 and its companions from the prefix, the assets and fonts packed
# into one data file, the save folder on IndexedDB.
if(SIX_WEB_SDL_PREFIX)
    set(ENV{PKG_CONFIG_LIBDIR} "${_six_web}/pkgconfig:${SIX_WEB_SDL_PREFIX}/lib/pkgconfig")
    # Libraries are looked up inside the sysroot only; the prefix is one more such root.
    list(APPEND CMAKE_FIND_ROOT_PATH "${SIX_WEB_SDL_PREFIX}")
    # SDL2's companions install no pkg-config files when built with CMake for wasm. They name
    # the archives by path: emcc takes -lSDL2_mixer for its own port, which it cannot fetch.
    foreach(lib "SDL2_image|sdl2" "SDL2_ttf|sdl2 freetype2" "SDL2_mixer|sdl2")
        string(REPLACE "|" ";" lib "${lib}")
        list(GET lib 0 name)
        list(GET lib 1 requires)
        file(WRITE "${_six_web}/pkgconfig/${name}.pc"
             "Name: ${name}\nDescription: ${name} for wasm\nVersion: 2\nRequires: ${requires}\n"
             "Libs: ${SIX_WEB_SDL_PREFIX}/lib/lib${name}.a\n"
             "Cflags: -I${SIX_WEB_SDL_PREFIX}/include/SDL2\n")
    endforeach()

    # The table's fonts, packed as "/fonts/<family> <style>.ttf".
    set(SIX_WEB_PACK "${CMAKE_BINARY_DIR}/web-pack")
    six_copy_table_fonts("${SIX_WEB_PACK}/fonts" scripts/install-deps.sh)

    file(WRITE "${_six_web}/sdl2-js-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
    set(_six_game_link
        "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
        "--preload-file=${SIX_WEB_PACK}/fonts@/fonts"
        "--pre-js=${PROJECT_SOURCE_DIR}/web/pre.js"
        "--extern-pre-js=${PROJECT_SOURCE_DIR}/web/compile-hints.js"
        -lidbfs.js
        # What SDL2's own JS (its audio) calls, as emscripten's SDL2 port would add; from a
        # file, since the names start with a $ that make and the shell would take.
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_six_web}/sdl2-js-functions.json"
        -sENVIRONMENT=web
        -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString]
        # The heap starts small and grows as the table needs (it never shrinks): a phone gives
        # the page no more than it uses. The game's deepest calls take under 70 KB of stack.
        -sINITIAL_MEMORY=16777216
        -sTOTAL_STACK=1048576
        -sSTACK_OVERFLOW_CHECK=1
        # SDL's renderer draws on WebGL 1 (the page makes the context so): without WebGL 2's
        # entry points the game's script is 28 KB smaller, and evaluated sooner.
        -sMAX_WEBGL_VERSION=1
        # SDL's renderer needs none of WebGL's extensions, and turning each on at start took a
        # fifth of the start-up's work on the page's thread.
        -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)
    string(REPLACE ";" "$<SEMICOLON>" _six_game_link "${_six_game_link}")
    add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:NAME>,sixsquares>:${_six_game_link}>")
endif()
