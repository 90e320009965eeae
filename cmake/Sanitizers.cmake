# QEL_SANITIZE applies to everything built here, so that the host stand-in, the JSON library, the module and
# the tests are all instrumented alike.
if(QEL_SANITIZE)
    add_compile_options(-fsanitize=${QEL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${QEL_SANITIZE})
endif()

# Fuzzing builds instrument every library for coverage; only the fuzz targets link libFuzzer's main.
if(QEL_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QEL_BUILD_FUZZERS needs clang (libFuzzer)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
