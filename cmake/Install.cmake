# Installation of the module with a CMake package configuration, so that a host project does
# find_package(qel_physical_material_extension_data CONFIG REQUIRED) and links the one target
# qel::physical_material_extension_data, and with a pkg-config file for builds without CMake. The host library
# qel_api is a package of its own, installed by host/ (or by the host), and found as a dependency. The JSON
# library is linked into the module and not installed.
include(CMakePackageConfigHelpers)

set(QEL_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/qel_physical_material_extension_data")

# What users of the installed target get: its header, and the language level the header needs.
target_sources(qel_physical_material_extension_data PUBLIC
    FILE_SET HEADERS BASE_DIRS "${PROJECT_SOURCE_DIR}/include"
    FILES "${PROJECT_SOURCE_DIR}/include/material_extension_data/physical_material_extension_data2.h")
target_compile_features(qel_physical_material_extension_data PUBLIC cxx_std_17)
if(WIN32)
    # A DLL's name is its SONAME: it changes with the major version, the import library's name does not.
    set_target_properties(qel_physical_material_extension_data PROPERTIES
        RUNTIME_OUTPUT_NAME qel_physical_material_extension_data-${PROJECT_VERSION_MAJOR})
endif()

install(TARGETS qel_physical_material_extension_data
    EXPORT qel_physical_material_extension_dataTargets
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

install(EXPORT qel_physical_material_extension_dataTargets
    NAMESPACE qel::
    FILE qel_physical_material_extension_dataTargets.cmake
    DESTINATION "${QEL_INSTALL_CMAKEDIR}")
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/qel_physical_material_extension_dataConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/qel_physical_material_extension_dataConfig.cmake"
    INSTALL_DESTINATION "${QEL_INSTALL_CMAKEDIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/qel_physical_material_extension_dataConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)
install(FILES
    "${PROJECT_BINARY_DIR}/qel_physical_material_extension_dataConfig.cmake"
    "${PROJECT_BINARY_DIR}/qel_physical_material_extension_dataConfigVersion.cmake"
    DESTINATION "${QEL_INSTALL_CMAKEDIR}")

# pkg-config: every path from the file's own place, so that the installed tree can move.
file(RELATIVE_PATH QEL_PC_TO_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" QEL_PC_TO_PREFIX "${QEL_PC_TO_PREFIX}")
configure_file("${PROJECT_SOURCE_DIR}/cmake/qel_physical_material_extension_data.pc.in"
    "${PROJECT_BINARY_DIR}/qel_physical_material_extension_data.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/qel_physical_material_extension_data.pc"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
