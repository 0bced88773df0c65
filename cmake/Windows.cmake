# The Windows build: Debian's MinGW-w64 cross-compiles the same sources into one static .exe
# (cmake/windows-toolchain.cmake; scripts/windows/build.sh runs it all). The top-level
# CMakeLists includes this file when the target is Windows.
#
# SIX_WINDOWS_PREFIX names the folder scripts/windows/build-deps.sh built SDL2 and its companions
# into; the tests run under Wine (the toolchain's emulator), the benchmarks and fuzzers are
# native tools and not built.
set(SIX_WINDOWS_PREFIX "" CACHE PATH "SDL2 and its companions built for Windows (scripts/windows/build-deps.sh)")
if(NOT SIX_WINDOWS_PREFIX OR NOT EXISTS "${SIX_WINDOWS_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "SIX_WINDOWS_PREFIX must name the static libraries of "
                        "scripts/windows/build-deps.sh")
endif()
enable_language(RC)
# Optimized as the Linux build is (-O2): at -O3 GCC 12 warns falsely inside std::string
# (-Wrestrict, GCC bug 105329), and warnings are errors.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(SIX_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(SIX_BUILD_FUZZ OFF CACHE BOOL "" FORCE)

# The header-only libraries come from Debian's native packages: their headers are linked into a
# folder of their own, since adding /usr/include would put the host's C library before MinGW's.
set(_six_win "${CMAKE_BINARY_DIR}/windows-deps")
file(MAKE_DIRECTORY "${_six_win}/include" "${_six_win}/pkgconfig")
foreach(header nlohmann SimpleIni.h CLI)
    file(CREATE_LINK "/usr/include/${header}" "${_six_win}/include/${header}" SYMBOLIC)
endforeach()
add_library(six_windows_headers INTERFACE)
target_include_directories(six_windows_headers SYSTEM INTERFACE "${_six_win}/include")
foreach(pkg nlohmann_json CLI11)
    file(WRITE "${_six_win}/${pkg}/${pkg}Config.cmake"
         "if(NOT TARGET ${pkg}::${pkg})\n"
         "    add_library(${pkg}::${pkg} INTERFACE IMPORTED)\n"
         "    set_target_properties(${pkg}::${pkg} PROPERTIES INTERFACE_LINK_LIBRARIES six_windows_headers)\n"
         "endif()\n")
    set(${pkg}_DIR "${_six_win}/${pkg}" CACHE PATH "" FORCE)
endforeach()
# Debian's SimpleIni.h defines its functions only where SI_IMPLEMENTATION is set (its own
# library is a Linux one).
file(WRITE "${_six_win}/pkgconfig/simpleini.pc"
     "Name: simpleini\nDescription: INI files\nVersion: 4\n"
     "Cflags: -isystem ${_six_win}/include -DSI_IMPLEMENTATION\n")
set(ENV{PKG_CONFIG_LIBDIR} "${_six_win}/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# SDL2 and its companions, linked whole. Named here rather than by their pkg-config files, which
# would also make every program linking SDL a windowed one with SDL's own WinMain.
add_library(six_windows_sdl2 INTERFACE)
target_include_directories(six_windows_sdl2 SYSTEM INTERFACE
    "${SIX_WINDOWS_PREFIX}/include/SDL2" "${SIX_WINDOWS_PREFIX}/include")
foreach(lib SDL2_image SDL2_ttf SDL2_mixer harfbuzz freetype png16 SDL2)
    target_link_libraries(six_windows_sdl2 INTERFACE "${SIX_WINDOWS_PREFIX}/lib/lib${lib}.a")
endforeach()
target_link_libraries(six_windows_sdl2 INTERFACE
    z m user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)
# SDL's WinMain, for the game alone: it hands main() the command line in UTF-8, whatever the
# letters of a path in it.
add_library(six_windows_sdl2main INTERFACE)
target_link_libraries(six_windows_sdl2main INTERFACE mingw32 "${SIX_WINDOWS_PREFIX}/lib/libSDL2main.a"
                      six_windows_sdl2)

# GoogleTest from the sources Debian ships with it, built for Windows.
if(SIX_BUILD_TESTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    file(WRITE "${_six_win}/GTest/GTestConfig.cmake" "# GoogleTest is built in this tree.\n")
    set(GTest_DIR "${_six_win}/GTest" CACHE PATH "" FORCE)
endif()

# POSIX's localtime_r, which MinGW's time.h gives over localtime_s when asked.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS)

# six_windows_program(TARGET): the game as a Windows program: no console of its own (it takes
# its starter's console for --help and dumps), SDL's WinMain, the icon made from our SVG and the
# version resource.
function(six_windows_program target)
    find_program(SIX_RSVG_CONVERT rsvg-convert REQUIRED)
    find_program(SIX_ICOTOOL icotool REQUIRED)
    set(out "${CMAKE_BINARY_DIR}/packaging/windows")
    set(svg "${PROJECT_SOURCE_DIR}/packaging/sixsquares.svg")
    set(SIX_ICO "${out}/sixsquares.ico")
    set(pngs)
    foreach(size 16 24 32 48 64 256)
        add_custom_command(OUTPUT "${out}/icon-${size}.png"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${out}"
            COMMAND ${SIX_RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
                    --output "${out}/icon-${size}.png" "${svg}"
            DEPENDS "${svg}" VERBATIM)
        list(APPEND pngs "${out}/icon-${size}.png")
    endforeach()
    # The 256-pixel image is kept as PNG inside the .ico, the smaller ones as bitmaps.
    list(POP_BACK pngs big)
    add_custom_command(OUTPUT "${SIX_ICO}"
        COMMAND ${SIX_ICOTOOL} --create --output "${SIX_ICO}" ${pngs} "--raw=${big}"
        DEPENDS ${pngs} "${big}" COMMENT "Making the program's icon from our SVG" VERBATIM)
    configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/sixsquares.rc.in" "${out}/sixsquares.rc"
                   @ONLY)
    set_source_files_properties("${out}/sixsquares.rc" PROPERTIES OBJECT_DEPENDS "${SIX_ICO}")
    target_sources(${target} PRIVATE "${out}/sixsquares.rc")
    target_link_libraries(${target} PRIVATE six_windows_sdl2main)
    target_link_options(${target} PRIVATE -mwindows)
endfunction()

# The table's fonts, copied into the build tree, where the programs of the build find them
# (SIX_FONTS_DIR), and beside the program in its package.
set(SIX_WINDOWS_FONTS "${CMAKE_BINARY_DIR}/fonts")
six_copy_table_fonts("${SIX_WINDOWS_FONTS}" scripts/windows/install-deps.sh)
add_library(six_build_fonts INTERFACE)
target_compile_definitions(six_build_fonts INTERFACE SIX_FONTS_DIR="${SIX_WINDOWS_FONTS}")

# The tests of what only POSIX (or glibc) has, left out of the Windows build's test runs (the
# Windows side of the file cases is tested in tests/system/WindowsFilesTest.cpp):
set(SIX_WINDOWS_POSIX_ONLY_TESTS
    # a planted symbolic link: Windows' C++ library makes none (and Wine 8 makes none at all)
    FilesTest.NothingIsMadeOrOpenedThroughWhatIsAlreadyThere
    IniFileTest.APlantedLinkNeverRedirectsAWrite
    RasterStoreTest.ALinkInTheEntrysPlaceIsNeverFollowed
    SaveFolderLockTest.AFolderThatCannotServeIsRefusedNamingItAndTheReason
    # POSIX permission bits, which Windows' ACLs have no counterpart of
    FilesTest.AFileMadeWithPermissionsHasExactlyThem
    IniFileTest.AWriteKeepsTheFileMode
    # a game killed by fork's child: Windows has no fork (the Windows game test kills a game)
    SaveFolderLockTest.AGameKilledOutrightLeavesTheFolderFree
    # the XDG folders and HOME: Windows has %APPDATA%
    SaveFileTest.TheDataFolderIsTheUsersOrNoneAtAll
    # its reference, the C library's long double sine, is the x87's fsin in MinGW's, off by
    # whole digits far from 0 (our sine is checked against glibc's in the Linux build)
    PortableMathTest.SineAndCosineAreWithinAnUlpAndExactlyOddAndEven)
list(JOIN SIX_WINDOWS_POSIX_ONLY_TESTS ":" _six_posix_only)
set(SIX_WINDOWS_TEST_FILTER "-${_six_posix_only}")
