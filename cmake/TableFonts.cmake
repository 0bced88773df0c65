# Each font the table names (assets/fonts.json), found on this machine by fontconfig and copied
# as "<dir>/<family> <style>.ttf", for the builds that carry their fonts with them (the page
# packs them, the Windows program keeps them beside itself). `installer` is the script that
# installs the Debian package of a font that is missing.
function(six_copy_table_fonts dir installer)
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}")
    file(READ "${PROJECT_SOURCE_DIR}/assets/fonts.json" fonts)
    foreach(key points large)
        string(JSON family GET "${fonts}" ${key} family)
        string(JSON style GET "${fonts}" ${key} style)
        execute_process(COMMAND fc-match -f "%{file}|%{family}|%{style}" "${family}:style=${style}"
                        OUTPUT_VARIABLE found RESULT_VARIABLE rc)
        string(REPLACE "|" ";" found "${found}")
        list(LENGTH found n)
        if(NOT rc EQUAL 0 OR NOT n EQUAL 3)
            message(FATAL_ERROR "fc-match cannot find the font \"${family} ${style}\"")
        endif()
        list(GET found 0 file)
        list(GET found 1 foundFamily)
        list(GET found 2 foundStyle)
        if(NOT foundFamily STREQUAL family OR NOT foundStyle STREQUAL style)
            message(FATAL_ERROR "the font \"${family} ${style}\" is not installed "
                                "(${installer} installs it)")
        endif()
        file(COPY_FILE "${file}" "${dir}/${family} ${style}.ttf")
    endforeach()
endfunction()
