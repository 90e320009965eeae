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
        # In quotes or angle brackets alike, since the tools root is on every layer's include path; a path
        # relative to the file's own folder ("../cli/options.h"), or from the project's root, which the layers
        # that reach into the module have on theirs ("tools/cli/options.h"), by the folder it reaches.
        file(STRINGS ${TOOLS_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*/")
        get_filename_component(folder ${file} DIRECTORY)
        foreach(line ${includes})
            string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" included_file "${line}")
            set(reached ${included_file})
            if(included_file MATCHES "^\\.")
                cmake_path(SET reached NORMALIZE "${folder}/${included_file}")
            endif()
            string(REGEX REPLACE "^tools/" "" reached "${reached}")
            string(REGEX REPLACE "/.*$" "" included_layer "${reached}")
            if(included_layer IN_LIST QEL_TOOL_LAYERS AND NOT included_layer STREQUAL layer
               AND NOT included_layer IN_LIST below)
                list(JOIN below ", " allowed)
                string(APPEND wrong "  ${file} includes \"${included_file}\": ${layer} may use "
                       "only ${allowed}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(wrong)
    message(FATAL_ERROR "includes against the tool's layers:\n${wrong}")
endif()
message(STATUS "every include in ${TOOLS_DIR} goes to its own layer or one below")
