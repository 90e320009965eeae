# Run as a test script: cmake -DNM=<nm> -DLIBRARY=<shared library> -P CheckExportedSymbols.cmake
# Fails when the library defines a dynamic symbol that is not a member of the exported class or record (the
# version node aside), or when it exports none of them.
foreach(variable NM LIBRARY)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${errors}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(members 0)
set(strays "")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    # "<address> <kind> <demangled name>[@@<version>]"
    if(NOT line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.*)$")
        list(APPEND strays "${line}")
        continue()
    endif()
    set(symbol "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "@@?[A-Za-z0-9_.]+$" "" symbol "${symbol}")
    if(symbol MATCHES "^QEL_PHYSICAL_MATERIAL_[0-9]+$")
        continue() # the version node
    endif()
    if(symbol MATCHES "^QEL::MaterialExtensionData::(PhysicalMaterialExtensionData2|PhysicalMaterialProperty)::"
       AND NOT symbol MATCHES "PhysicalMaterialExtensionData2Impl")
        math(EXPR members "${members} + 1")
    else()
        list(APPEND strays "${symbol}")
    endif()
endforeach()

if(strays)
    list(JOIN strays "\n  " strayText)
    message(FATAL_ERROR "${LIBRARY} exports symbols outside its interface:\n  ${strayText}")
endif()
if(members EQUAL 0)
    message(FATAL_ERROR "${LIBRARY} exports no member of its class or record")
endif()
message(STATUS "${members} exported symbols, all members of the class or the record")
