# Every target of the project gets the same warnings; CI adds -Werror through QEL_WERROR.
add_library(qel_warnings INTERFACE)
target_compile_options(qel_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${QEL_WERROR}>:-Werror>)
# g++ 12 at -O3 reports -Wrestrict inside std::string's own inlined copies (GCC bug 105329), in code that only
# assigns and inserts plain texts; the warning says nothing about ours there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(qel_warnings INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
