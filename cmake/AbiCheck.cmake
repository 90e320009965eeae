# The module's binary interface against the baseline in abi/: `abi-check` fails on a change that breaks
# existing users of this SOVERSION, `abi-baseline` writes the baseline anew from the built library. Both need
# libabigail (abidw, abidiff) and the debug information that QEL_ABI_CHECK adds to the build: without it the
# comparison sees symbol names only and misses a changed record layout.
find_program(QEL_ABIDW abidw DOC "libabigail's abidw, for the ABI baseline")
find_program(QEL_ABIDIFF abidiff DOC "libabigail's abidiff, for the ABI check")
set(QEL_ABI_BASELINE "${PROJECT_SOURCE_DIR}/abi/qel_physical_material_extension_data.abi")
# Only types of the public headers (the module's and the host's) make the interface.
set(QEL_ABI_HEADER_DIRS "${PROJECT_SOURCE_DIR}/include" "${PROJECT_SOURCE_DIR}/host/include")

add_custom_target(abi-check
    COMMAND ${CMAKE_COMMAND} "-DABIDIFF=${QEL_ABIDIFF}" "-DBASELINE=${QEL_ABI_BASELINE}"
        "-DLIBRARY=$<TARGET_FILE:qel_physical_material_extension_data>" "-DHEADER_DIRS=${QEL_ABI_HEADER_DIRS}"
        -P "${PROJECT_SOURCE_DIR}/cmake/scripts/run_abi_check.cmake"
    DEPENDS qel_physical_material_extension_data
    COMMENT "Comparing the module's ABI with abi/"
    VERBATIM)

set(abi_header_arguments "")
foreach(directory IN LISTS QEL_ABI_HEADER_DIRS)
    list(APPEND abi_header_arguments --headers-dir "${directory}")
endforeach()
add_custom_target(abi-baseline
    COMMAND "${QEL_ABIDW}" --no-corpus-path --no-comp-dir-path --short-locs ${abi_header_arguments} --drop-private-types
        --out-file "${QEL_ABI_BASELINE}" "$<TARGET_FILE:qel_physical_material_extension_data>"
    DEPENDS qel_physical_material_extension_data
    COMMENT "Writing the ABI baseline abi/qel_physical_material_extension_data.abi"
    VERBATIM)

if(QEL_BUILD_TESTS)
    # The check itself, on scratch copies of the tree: a data member added to the exported record must fail
    # it, a new internal function must not.
    foreach(change RecordMemberAdded InternalFunctionAdded)
        add_test(NAME AbiCheck.${change}
            COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
                "-DWORK_DIR=${CMAKE_BINARY_DIR}/abi_check_work/${change}" "-DCHANGE=${change}"
                "-DCXX_COMPILER=${CMAKE_CXX_COMPILER}" "-DGENERATOR=${CMAKE_GENERATOR}"
                "-DBUILD_TYPE=${CMAKE_BUILD_TYPE}"
                -P "${PROJECT_SOURCE_DIR}/cmake/scripts/test_abi_check.cmake")
        set_tests_properties(AbiCheck.${change} PROPERTIES TIMEOUT 600)
    endforeach()
endif()
