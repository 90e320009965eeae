# What every target of the project's own code links: qel_project_settings, the same warnings (qel_warning_flags)
# and the language level; CI adds -Werror through QEL_WERROR. Only checks of an older language level link the
# flags alone.
add_library(qel_warning_flags INTERFACE)
add_library(qel_project_settings INTERFACE)
target_link_libraries(qel_project_settings INTERFACE qel_warning_flags)
target_compile_features(qel_project_settings INTERFACE cxx_std_20)
target_compile_options(qel_warning_flags INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${QEL_WERROR}>:-Werror>)
# g++ 12 at -O3 reports -Wrestrict inside std::string's own inlined copies (GCC bug 105329), in code that only
# assigns and inserts plain texts; the warning says nothing about ours there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(qel_warning_flags INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
