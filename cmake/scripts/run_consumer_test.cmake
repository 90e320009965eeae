# Run as a test script: installs the build tree into a fresh prefix, then builds the consumer program against it
# twice, as a CMake project through the package configuration and with nothing but the flags pkg-config gives,
# and runs both.
#   cmake -DBUILD_DIR=... -DCONSUMER_SOURCE_DIR=... -DWORK_DIR=... -DCXX_COMPILER=... -DGENERATOR=...
#         -DBUILD_TYPE=... -DPKG_CONFIG=... [-DTOOLCHAIN_FILE=...] [-DEMULATOR=...] [-DLINK_FLAGS=...]
#         [-DEXECUTABLE_SUFFIX=.exe] [-DHOST_PREFIX=...]
#         -P run_consumer_test.cmake
# A cross build passes its toolchain file and the emulator that runs its programs; LINK_FLAGS are the
# project's own linker flags for programs, which the pkg-config build has no other way to learn. HOST_PREFIX is
# where a qel_api installed apart from the module lives.
cmake_policy(VERSION 3.25)
foreach(variable BUILD_DIR CONSUMER_SOURCE_DIR WORK_DIR CXX_COMPILER GENERATOR PKG_CONFIG)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

function(run_step description)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${description} failed (${result}):\n${output}")
    endif()
    set(step_output "${output}" PARENT_SCOPE)
endfunction()

function(check_consumer_output how)
    message(STATUS "consumer output (${how}):\n${step_output}")
    if(NOT step_output MATCHES "material: Steel, density 7850 kg/m\\^3")
        message(FATAL_ERROR "unexpected consumer output (${how})")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
set(consumer_build "${WORK_DIR}/build")
set(pc_build "${WORK_DIR}/pkg-config")
set(prefixes "${prefix}") # ':'-separated, for the environment
set(pc_dirs "${prefix}/lib/pkgconfig")
set(library_dirs "${prefix}/lib")
if(HOST_PREFIX)
    string(APPEND prefixes ":${HOST_PREFIX}")
    string(APPEND pc_dirs ":${HOST_PREFIX}/lib/pkgconfig")
    string(APPEND library_dirs ":${HOST_PREFIX}/lib")
endif()
file(MAKE_DIRECTORY "${pc_build}")

run_step("installation" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

# Windows programs find their DLLs beside them.
function(place_dlls_beside directory)
    file(GLOB dlls "${prefix}/bin/*.dll")
    if(dlls)
        file(COPY ${dlls} DESTINATION "${directory}")
    endif()
endfunction()

set(toolchain_argument "")
if(TOOLCHAIN_FILE)
    set(toolchain_argument "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}" "-DCMAKE_FIND_ROOT_PATH=${prefix}")
endif()
run_step("configuring the consumer" "${CMAKE_COMMAND}" -E env "CMAKE_PREFIX_PATH=${prefixes}" "${CMAKE_COMMAND}" -S "${CONSUMER_SOURCE_DIR}" -B "${consumer_build}"
    -G "${GENERATOR}" ${toolchain_argument} "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run_step("building the consumer" "${CMAKE_COMMAND}" --build "${consumer_build}")
place_dlls_beside("${consumer_build}")
run_step("running the consumer" ${EMULATOR} "${consumer_build}/qel_material_consumer${EXECUTABLE_SUFFIX}")
check_consumer_output("CMake package")

# Only this prefix's pkg-config files, found from nothing but their directory.
foreach(kind cflags libs)
    run_step("pkg-config --${kind}" "${CMAKE_COMMAND}" -E env "PKG_CONFIG_LIBDIR=${pc_dirs}"
        PKG_CONFIG_PATH= "${PKG_CONFIG}" --${kind} qel_physical_material_extension_data)
    string(STRIP "${step_output}" pc_${kind})
    separate_arguments(pc_${kind} UNIX_COMMAND "${pc_${kind}}")
endforeach()
separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")
if("-static" IN_LIST link_flags)
    # A static C++ runtime (the Windows build's) makes the linker look for archives only, and the module and
    # the host are DLLs.
    set(pc_libs -Wl,-Bdynamic ${pc_libs} -Wl,-Bstatic)
endif()
run_step("building the consumer with pkg-config's flags" "${CXX_COMPILER}" ${pc_cflags}
    "${CONSUMER_SOURCE_DIR}/main.cpp" -o "${pc_build}/qel_material_consumer${EXECUTABLE_SUFFIX}" ${link_flags}
    ${pc_libs})
place_dlls_beside("${pc_build}")
run_step("running the consumer built with pkg-config's flags" "${CMAKE_COMMAND}" -E env
    "LD_LIBRARY_PATH=${library_dirs}" ${EMULATOR} "${pc_build}/qel_material_consumer${EXECUTABLE_SUFFIX}")
check_consumer_output("pkg-config")

file(REMOVE_RECURSE "${WORK_DIR}")
