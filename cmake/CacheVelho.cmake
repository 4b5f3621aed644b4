# A cache left by a configure that found no compiler keeps the build type's
# flags empty, and CMake does not fill them again once the compiler is there:
# the DLL would build unoptimized, and nothing would say so. Each language on
# its own: a configure that found the C compiler and not the C++ one leaves
# only the C++ flags empty, and the DLL is C++.
# (tests/configuracao/cache_velho.cmake makes such caches.)
string(TOUPPER "${CMAKE_BUILD_TYPE}" _qzp_tipo)
foreach(_qzp_linguagem IN ITEMS C CXX)
    if(_qzp_tipo AND "${CMAKE_${_qzp_linguagem}_FLAGS_${_qzp_tipo}}" STREQUAL ""
            AND NOT "${CMAKE_${_qzp_linguagem}_FLAGS_${_qzp_tipo}_INIT}" STREQUAL "")
        string(STRIP "${CMAKE_${_qzp_linguagem}_FLAGS_${_qzp_tipo}_INIT}" _qzp_inicial)
        message(FATAL_ERROR "CMAKE_${_qzp_linguagem}_FLAGS_${_qzp_tipo} is empty in "
            "${CMAKE_BINARY_DIR}/CMakeCache.txt, where CMake would give "
            "'${_qzp_inicial}': the cache is stale, most "
            "likely from a configure that ran before the compiler was installed, and the build "
            "would lose its optimization. Configure afresh: 'cmake --fresh --preset PRESET', or "
            "remove ${CMAKE_BINARY_DIR}.")
    endif()
endforeach()
unset(_qzp_tipo)
unset(_qzp_inicial)
