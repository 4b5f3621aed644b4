# Builds a Meson project from an empty folder, as its users build it:
# meson setup with the options given (the cross file first of all), then
# meson compile. Only the options name where packages are: the caller's
# PKG_CONFIG_PATH and CMAKE_PREFIX_PATH, which Meson would read, are left out.
#   cmake -DMESON=meson -DFONTE=PROJECT -DPASTA=BUILD -DOPCOES=a,b,... -P meson.cmake
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{CMAKE_PREFIX_PATH})
string(REPLACE "," ";" OPCOES "${OPCOES}")
file(REMOVE_RECURSE ${PASTA})
foreach(passo IN ITEMS setup compile)
    if(passo STREQUAL "setup")
        set(comando ${MESON} setup ${PASTA} ${FONTE} ${OPCOES})
    else()
        set(comando ${MESON} compile -C ${PASTA})
    endif()
    execute_process(COMMAND ${comando} RESULT_VARIABLE resultado
        OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "${comando}: ${resultado}\n${saida}")
    endif()
    message(STATUS "${saida}")
endforeach()
