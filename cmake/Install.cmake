# Installing the game as a desktop app: the program in bin/, its assets in share/sixsquares/
# (where it looks for them first, beside its own folder), a desktop entry, the app icon (our SVG
# and PNG sizes rasterized from it at build time), AppStream metainfo, a man page made from
# --help at build time and the copyright file. And the Debian package of the same files
# (`cpack --preset default`).
#
# The target six_app builds everything installed (scripts/play.sh builds it; the whole build
# does too); an install from a tree where part of it is missing stops before it copies anything.

# The web build installs nothing: the page serves its files.
if(EMSCRIPTEN)
    return()
endif()

set(SIX_APP_ID org.sixsquares.SixSquares)
set(SIX_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(SIX_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
set(SIX_ICON_SIZES 16 24 32 48 64 128 256 512)

find_program(SIX_RSVG_CONVERT rsvg-convert)
find_program(SIX_HELP2MAN help2man)
set(SIX_MANPAGE ${SIX_PACKAGING_OUT}/sixsquares.6)
set(six_built $<TARGET_FILE:sixsquares>)
if(SIX_RSVG_CONVERT)
    foreach(size IN LISTS SIX_ICON_SIZES)
        list(APPEND six_built ${SIX_PACKAGING_OUT}/icons/${size}x${size}/${SIX_APP_ID}.png)
    endforeach()
endif()
if(SIX_HELP2MAN)
    list(APPEND six_built ${SIX_MANPAGE}.gz)
endif()
add_custom_target(six_app)
add_dependencies(six_app sixsquares)

install(CODE "
    foreach(file IN ITEMS ${six_built})
        if(NOT EXISTS \${file})
            message(FATAL_ERROR \"\${file} is not built, so nothing was installed: build \"
                                \"everything first (cmake --build ${PROJECT_BINARY_DIR} \"
                                \"--target six_app)\")
        endif()
    endforeach()")
install(TARGETS sixsquares RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/sixsquares)
install(FILES ${SIX_PACKAGING}/copyright DESTINATION share/doc/sixsquares)

configure_file(${SIX_PACKAGING}/sixsquares.desktop.in
               ${SIX_PACKAGING_OUT}/${SIX_APP_ID}.desktop @ONLY)
configure_file(${SIX_PACKAGING}/sixsquares.metainfo.xml.in
               ${SIX_PACKAGING_OUT}/${SIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SIX_PACKAGING_OUT}/${SIX_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${SIX_PACKAGING_OUT}/${SIX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${SIX_PACKAGING}/sixsquares.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${SIX_APP_ID}.svg)

# The PNG icons, rasterized by librsvg's converter.
if(SIX_RSVG_CONVERT)
    set(pngs)
    foreach(size IN LISTS SIX_ICON_SIZES)
        set(png ${SIX_PACKAGING_OUT}/icons/${size}x${size}/${SIX_APP_ID}.png)
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${SIX_PACKAGING_OUT}/icons/${size}x${size}
            COMMAND ${SIX_RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
                    --output ${png} ${SIX_PACKAGING}/sixsquares.svg
            DEPENDS ${SIX_PACKAGING}/sixsquares.svg
            COMMENT "Rasterizing the ${size}x${size} app icon" VERBATIM)
        list(APPEND pngs ${png})
        install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(six_icons ALL DEPENDS ${pngs})
    add_dependencies(six_app six_icons)
else()
    message(WARNING "rsvg-convert (Debian package librsvg2-bin) is missing: the PNG app icons "
                    "are not made nor installed (scripts/install-deps.sh installs it)")
endif()

# The man page, from the program's own --help and --version and the sections of
# packaging/sixsquares.h2m.
if(SIX_HELP2MAN)
    set(man ${SIX_MANPAGE})
    add_custom_command(
        OUTPUT ${man}.gz
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${SIX_HELP2MAN} --no-info
                --section 6 --name "a dice-betting table game"
                --include ${SIX_PACKAGING}/sixsquares.h2m --output ${man} $<TARGET_FILE:sixsquares>
        COMMAND gzip -9nf ${man}
        DEPENDS sixsquares ${SIX_PACKAGING}/sixsquares.h2m
        COMMENT "Writing the man page from sixsquares --help" VERBATIM)
    add_custom_target(six_manpage ALL DEPENDS ${man}.gz)
    add_dependencies(six_app six_manpage)
    install(FILES ${man}.gz DESTINATION share/man/man6)
else()
    message(WARNING "help2man is missing: the man page is not made nor installed "
                    "(scripts/install-deps.sh installs it)")
endif()

# The Debian package: the same files under /usr, the program stripped, its library packages
# found by dpkg-shlibdeps, and the font it asks fontconfig for.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sixsquares)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice-betting table game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A single-screen dice-betting table game: six squares, one per symbol, three\n"
    "dice under a bowl and a rack of nine chips. Stake chips on the squares while\n"
    "the bowl covers the plate, then open it: every square whose symbol shows on\n"
    "n dice pays back n + 1 times its stake.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PACKAGE_VENDOR "The Six Squares developers")
set(CPACK_PACKAGE_CONTACT "The Six Squares developers <developers@sixsquares.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
