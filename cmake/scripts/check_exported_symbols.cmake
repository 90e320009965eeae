# Run as a test script on an ELF shared object:
#   cmake -DNM=<GNU nm> -DLIBRARY=<shared library> -P check_exported_symbols.cmake
# or on a Windows DLL, whose export table objdump lists:
#   cmake -DOBJDUMP=<objdump> -DCXXFILT=<c++filt> -DLIBRARY=<DLL> -P check_exported_symbols.cmake
# Fails when the library exports a symbol that is not a member of the exported class or record (the version
# node aside), or when it exports none of them.
cmake_policy(VERSION 3.25)
if(NOT LIBRARY)
    message(FATAL_ERROR "LIBRARY is not set")
endif()

if(OBJDUMP)
    if(NOT CXXFILT)
        message(FATAL_ERROR "CXXFILT is not set")
    endif()
    execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} COMMAND ${CXXFILT}
        OUTPUT_VARIABLE table ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}: ${errors}")
    endif()
    # The names follow the "[Ordinal/Name Pointer] Table" heading, one "[ <index>] <name>" line each, up to
    # the next empty line; they are turned into nm's "<address> <kind> <name>" form.
    string(FIND "${table}" "[Ordinal/Name Pointer] Table" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${LIBRARY} has no export table")
    endif()
    string(SUBSTRING "${table}" ${start} -1 table)
    string(REPLACE "\n" ";" tableLines "${table}")
    list(POP_FRONT tableLines)
    set(listing "")
    foreach(line IN LISTS tableLines)
        if(NOT line MATCHES "^[ \t]*\\[ *[0-9]+\\] (.+)$")
            break()
        endif()
        string(APPEND listing "0 T ${CMAKE_MATCH_1}\n")
    endforeach()
else()
    if(NOT NM)
        message(FATAL_ERROR "NM is not set")
    endif()
    execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
        OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${errors}")
    endif()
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
