# Every target of the project gets the same warnings; CI adds -Werror through QEL_WERROR.
add_library(qel_warnings INTERFACE)
target_compile_options(qel_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${QEL_WERROR}>:-Werror>)
