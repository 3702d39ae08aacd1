include(GoogleTest)

# kavex_add_test(NAME [WIDGETS] SOURCES a.cpp b.cpp LIBS target... [LABEL label] [FIXTURE fixture])
# One GoogleTest program; CTest sees each of its test cases. WIDGETS gives the
# program an application object for its whole run. Widget tests run on the
# offscreen platform. LABEL netns marks the programs whose tests build network
# namespaces (they need root): `ctest -L netns` runs just those. FIXTURE names
# a CTest fixture that every case needs (CTest runs its setup test first).
function(kavex_add_test name)
    cmake_parse_arguments(T "WIDGETS" "LABEL;FIXTURE" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    if(T_WIDGETS)
        set(test_main kavex_widget_test_main)
    else()
        set(test_main GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock ${test_main})
    # An empty value would vanish from the list and shift the next name.
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(T_LABEL)
        list(APPEND properties LABELS ${T_LABEL})
    endif()
    if(T_FIXTURE)
        list(APPEND properties FIXTURES_REQUIRED ${T_FIXTURE})
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${properties})
endfunction()

# kavex_add_fuzzer(NAME SOURCES a.cpp LIBS target...)
# A libFuzzer harness, built only with -DKAVEX_FUZZ=ON and clang.
function(kavex_add_fuzzer name)
    if(NOT KAVEX_FUZZ)
        return()
    endif()
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
endfunction()

# kavex_add_benchmark(NAME SOURCES a.cpp LIBS target...)
function(kavex_add_benchmark name)
    if(NOT KAVEX_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
