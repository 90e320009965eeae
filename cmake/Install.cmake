# Installation of the module and of the host stand-in it links, with a CMake package configuration, so that a
# host project does find_package(qel_physical_material_extension_data CONFIG REQUIRED) and links the one target
# qel::physical_material_extension_data. The JSON library is linked into the module and not installed.
include(CMakePackageConfigHelpers)

set(QEL_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/qel_physical_material_extension_data")

set_target_properties(qel_api PROPERTIES EXPORT_NAME api)

install(TARGETS qel_api qel_physical_material_extension_data
    EXPORT qel_physical_material_extension_dataTargets
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/host/include/qel" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/include/material_extension_data/physical_material_extension_data2.h"
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/material_extension_data")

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
