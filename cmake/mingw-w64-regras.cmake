# How MinGW-w64 links a DLL in this build, read by CMake after its own rules
# (CMAKE_USER_MAKE_RULES_OVERRIDE_CXX, set in mingw-w64.cmake).
# - The compilers are the posix-thread ones, which GoogleTest needs
#   (std::mutex). A DLL starts no threads, so it is linked by the
#   win32-thread driver instead, whose static runtime needs no winpthread:
#   the DLL imports KERNEL32.dll and msvcrt.dll only.
# - ld's own import library (--out-implib) holds only the undecorated names;
#   the build makes a DLL's import library from its .def instead.
string(REPLACE "-posix" "-win32" _qzp_ligador_dll "${CMAKE_CXX_COMPILER}")
string(REPLACE "<CMAKE_CXX_COMPILER>" "${_qzp_ligador_dll}" CMAKE_CXX_CREATE_SHARED_LIBRARY
    "${CMAKE_CXX_CREATE_SHARED_LIBRARY}")
string(REPLACE "-Wl,--out-implib,<TARGET_IMPLIB>" "" CMAKE_CXX_CREATE_SHARED_LIBRARY
    "${CMAKE_CXX_CREATE_SHARED_LIBRARY}")
unset(_qzp_ligador_dll)
