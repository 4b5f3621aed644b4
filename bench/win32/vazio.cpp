// QZPVazio.dll: an empty module, built by the same driver and flags as
// QZPravelo01.dll, its DllMain the entry point as the DLL's is: what
// loading any such DLL costs.
#include <windows.h>

extern "C" BOOL WINAPI DllMain([[maybe_unused]] HINSTANCE modulo, [[maybe_unused]] DWORD motivo,
                               [[maybe_unused]] LPVOID reservado)
{
    return TRUE;
}
