include_guard(GLOBAL)

# What the build, the tests, the demo and the tools take from the machine.
# The test packages_in_lists (scripts/check-packages.sh) finds the Debian
# package of each and fails when scripts/packages.sh does not install it, so a
# fresh machine cannot miss it. Covered without a declaration: every program
# that find_program found, every package that find_package found by its
# configuration file, and every shared library that a program of the build
# loads. Declare the rest where it is used:
#
#   kavex_find_program(VARIABLE name...)  a program a test or tool starts,
#                                         also one it finds through PATH
#   kavex_declare_files(path...)          files used by their path: CUPS
#                                         filters and backends, helpers
#   kavex_find_python_module(module)      a module that a test imports, with
#                                         /usr/bin/python3

function(kavex_declare_files)
    foreach(path IN LISTS ARGN)
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "${path} is missing: install the Debian package that has it, and name that "
                                "package in scripts/packages.sh")
        endif()
        set_property(GLOBAL APPEND PROPERTY KAVEX_USED_FILES "${path}")
    endforeach()
endfunction()

function(kavex_find_program variable)
    find_program(${variable} NAMES ${ARGN} PATHS /usr/sbin /sbin)
    if(NOT ${variable})
        message(FATAL_ERROR "The program ${ARGN} is missing: install the Debian package that has it, and name "
                            "that package in scripts/packages.sh")
    endif()
    kavex_declare_files("${${variable}}")
endfunction()

# Looked up with Debian's python3, which the tests start by its path: a
# python3 of one's own earlier in PATH may lack the modules Debian packages.
function(kavex_find_python_module module)
    find_program(KAVEX_DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
    kavex_declare_files("${KAVEX_DEBIAN_PYTHON3}")
    execute_process(
        COMMAND "${KAVEX_DEBIAN_PYTHON3}" -c "import ${module}; print(${module}.__file__)"
        OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
        message(FATAL_ERROR "The Python module ${module} is missing: install the Debian package that has it, "
                            "and name that package in scripts/packages.sh")
    endif()
    kavex_declare_files("${file}")
endfunction()

# Called once, after every folder: writes the list of used files and adds the
# test that checks it, together with the libraries of the programs built.
function(kavex_add_package_check)
    set(found)
    get_cmake_property(variables CACHE_VARIABLES)
    foreach(variable IN LISTS variables)
        get_property(type CACHE ${variable} PROPERTY TYPE)
        set(value "${${variable}}")
        if(variable MATCHES "^CMAKE_INSTALL_" OR NOT IS_ABSOLUTE "${value}")
            continue()
        endif()
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${value}" in_source)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${value}" in_build)
        if(in_source OR in_build)
            continue()
        endif()
        if(type STREQUAL "FILEPATH" AND value MATCHES "/lib[^/]*\\.(so|a)(\\.[0-9.]*)?$")
            # A library found is not yet one used: the check reads what the
            # programs load instead.
            continue()
        elseif(type STREQUAL "FILEPATH" AND EXISTS "${value}" AND NOT IS_DIRECTORY "${value}")
            list(APPEND found "${value}")
        elseif(type STREQUAL "PATH" AND variable MATCHES "^(.+)_DIR$")
            # A package found by its configuration file.
            file(GLOB configuration "${value}/${CMAKE_MATCH_1}Config.cmake" "${value}/*-config.cmake")
            list(APPEND found ${configuration})
        endif()
    endforeach()
    get_property(declared GLOBAL PROPERTY KAVEX_USED_FILES)
    list(APPEND found ${declared} "${CMAKE_COMMAND}" "${CMAKE_CTEST_COMMAND}" "${CMAKE_CPACK_COMMAND}")
    list(REMOVE_DUPLICATES found)
    list(SORT found)
    list(JOIN found "\n" lines)
    file(WRITE ${PROJECT_BINARY_DIR}/used-files.txt "${lines}\n")

    add_test(NAME packages_in_lists
        COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-packages.sh ${PROJECT_BINARY_DIR}/used-files.txt
                ${PROJECT_BINARY_DIR})
endfunction()
