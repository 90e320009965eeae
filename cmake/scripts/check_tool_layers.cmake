# cmake -DLAYERS=tools/layers.cmake -DTOOLS_DIR=dir -P check_tool_layers.cmake
# Fails, naming each, on an include in a layer's folder of a layer that is not below it. Linking alone does not
# tell: a header of types or inline code reaches a layer above without a symbol to link.
cmake_minimum_required(VERSION 3.25)
include(${LAYERS})
set(wrong "")
foreach(layer ${QEL_TOOL_LAYERS})
    qel_tool_layers_below(${layer} below)
    file(GLOB_RECURSE files RELATIVE ${TOOLS_DIR} ${TOOLS_DIR}/${layer}/*.h ${TOOLS_DIR}/${layer}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${TOOLS_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
        foreach(line ${includes})
            string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/([^\"]*)\".*$" "\\1;\\2" target "${line}")
            list(GET target 0 included_layer)
            list(GET target 1 included_file)
            if(included_layer IN_LIST QEL_TOOL_LAYERS AND NOT included_layer STREQUAL layer
               AND NOT included_layer IN_LIST below)
                list(JOIN below ", " allowed)
                string(APPEND wrong "  ${file} includes \"${included_layer}/${included_file}\": ${layer} may use "
                       "only ${allowed}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(wrong)
    message(FATAL_ERROR "includes against the tool's layers:\n${wrong}")
endif()
message(STATUS "every include in ${TOOLS_DIR} goes to its own layer or one below")
