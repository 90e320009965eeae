# Run by the abi-check target: cmake -DABIDIFF=... -DBASELINE=... -DLIBRARY=... -DHEADER_DIRS=... -P run_abi_check.cmake
# Fails when abidiff finds a change to the exported interface other than added symbols. libabigail marks a
# changed layout of a type (a member added to the exported record) as a change to review (bit 4 of its status),
# not as an incompatible one (bit 8); for a type that users embed both break them, so both fail here.
cmake_policy(VERSION 3.25)
if(NOT ABIDIFF)
    message(FATAL_ERROR "abidiff not found; install libabigail (Debian: abigail-tools)")
endif()
foreach(variable BASELINE LIBRARY HEADER_DIRS)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

set(header_arguments "")
foreach(directory IN LISTS HEADER_DIRS)
    list(APPEND header_arguments --headers-dir2 "${directory}")
endforeach()
execute_process(COMMAND "${ABIDIFF}" ${header_arguments} --drop-private-types --no-added-syms "${BASELINE}"
        "${LIBRARY}"
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "abidiff did not run: ${status}")
endif()
math(EXPR failed "${status} & 3")
math(EXPR changed "${status} & 12")
if(NOT failed EQUAL 0)
    message(FATAL_ERROR "abidiff failed (status ${status}):\n${report}")
endif()
if(NOT changed EQUAL 0)
    message(FATAL_ERROR "${report}\nThe module's ABI changed in a way that breaks existing users (abidiff status "
        "${status}). Raise the SOVERSION (the project's major version) and regenerate the baseline with "
        "`cmake --build --preset release --target abi-baseline`; or undo the change.")
endif()
message(STATUS "ABI compatible with ${BASELINE}")
