# The Windows package's folder, as the zip and the installer hold it: the program, its assets and
# fonts beside it (where it looks for them), a README and the licences of everything linked in
# or shipped. scripts/windows/package.sh makes the zip and the installer of it.
install(TARGETS sixsquares RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION assets)
install(DIRECTORY ${SIX_WINDOWS_FONTS}/ DESTINATION fonts)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# The libraries built from Debian's source packages keep their copyright files in the prefix;
# the rest come from the Debian packages the build takes them from.
file(GLOB _six_built_licences "${SIX_WINDOWS_PREFIX}/licenses/*.txt")
install(FILES ${_six_built_licences} DESTINATION licenses)
foreach(entry
        "fonts-dejavu-core|fonts-dejavu-core"
        "libz-mingw-w64-dev|zlib"
        "mingw-w64-x86-64-dev|mingw-w64-runtime-and-winpthreads"
        "gcc-mingw-w64-base|gcc-runtime-libstdc++"
        "nlohmann-json3-dev|nlohmann-json"
        "libcli11-dev|cli11"
        "libsimpleini-dev|simpleini")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 package)
    list(GET entry 1 name)
    set(copyright "/usr/share/doc/${package}/copyright")
    if(NOT EXISTS "${copyright}")
        message(FATAL_ERROR "${copyright} is missing (scripts/windows/install-deps.sh installs "
                            "${package})")
    endif()
    install(FILES "${copyright}" DESTINATION licenses RENAME "${name}.txt")
endforeach()
