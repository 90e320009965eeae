# Run as a test script: copies the tree into WORK_DIR, makes one change to the copy, builds
# its abi-check target and expects the outcome the change calls for.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCHANGE=RecordMemberAdded|InternalFunctionAdded -DCXX_COMPILER=...
#         -DGENERATOR=... -DBUILD_TYPE=... -P test_abi_check.cmake
cmake_policy(VERSION 3.25)
foreach(variable SOURCE_DIR WORK_DIR CHANGE CXX_COMPILER GENERATOR)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(copy "${WORK_DIR}/source")
file(MAKE_DIRECTORY "${copy}")
# The whole tree but its build directories and version control.
file(COPY "${SOURCE_DIR}/" DESTINATION "${copy}"
    PATTERN "build" EXCLUDE PATTERN "out" EXCLUDE PATTERN ".git" EXCLUDE PATTERN ".cache" EXCLUDE)

function(replace_once file from to)
    file(READ "${file}" text)
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "'${from}' not found in ${file}")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    file(WRITE "${file}" "${text}")
endfunction()

if(CHANGE STREQUAL "RecordMemberAdded")
    replace_once("${copy}/include/material_extension_data/physical_material_extension_data2.h"
        "    UTF16String physicalMaterialUnit;\n" "    UTF16String physicalMaterialUnit;\n    int addedMember;\n")
    set(expect_pass FALSE)
elseif(CHANGE STREQUAL "InternalFunctionAdded")
    file(GLOB module_sources "${copy}/src/material_extension_data/*.cpp")
    list(GET module_sources 0 source)
    file(APPEND "${source}" "\nint QelAbiCheckAddedInternalFunction(int value) { return value + 1; }\n")
    set(expect_pass TRUE)
else()
    message(FATAL_ERROR "unknown CHANGE ${CHANGE}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${copy}" -B "${WORK_DIR}/build" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" -DQEL_ABI_CHECK=ON
        -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_TOOLS=OFF -DQEL_BUILD_BENCHMARKS=OFF
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the copy failed:\n${output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/build" --target abi-check --parallel 4
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(expect_pass AND NOT result EQUAL 0)
    message(FATAL_ERROR "abi-check failed on a compatible change:\n${output}")
endif()
if(NOT expect_pass)
    if(result EQUAL 0)
        message(FATAL_ERROR "abi-check passed a breaking change:\n${output}")
    endif()
    if(NOT output MATCHES "Raise the SOVERSION" OR NOT output MATCHES "addedMember")
        message(FATAL_ERROR "abi-check failed without naming the change and the remedy:\n${output}")
    endif()
endif()
message(STATUS "abi-check ${CHANGE}: as expected")
file(REMOVE_RECURSE "${WORK_DIR}")
