include_guard(GLOBAL)

# kavex_language_files(PROGRAM)
# Copies every file of the calling folder's languages/ beside PROGRAM's
# executable, where the program looks for its language files first, and
# makes PROGRAM depend on the copies (target PROGRAM_languages, lower case).
function(kavex_language_files program)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/languages/*)
    set(copies)
    foreach(source ${sources})
        get_filename_component(name ${source} NAME)
        set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${copy}
            DEPENDS ${source}
            COMMENT "Copying the language file ${name}"
            VERBATIM)
        list(APPEND copies ${copy})
    endforeach()
    string(TOLOWER ${program}_languages target)
    add_custom_target(${target} DEPENDS ${copies})
    add_dependencies(${program} ${target})
endfunction()
