// Linked into every Windows test program: a run that passed ends with its
// main thread alone. Wine 8 can kill a 32-bit process with SIGSEGV while it
// ends, when another of its threads wakes then: about one run in a hundred
// under load, a passing test reported as a crash. GoogleTest for Windows
// starts such a thread, which waits for the main one to end, the first time a
// thread touches its per-thread state: SCOPED_TRACE does, and any failure's
// report. So the tests use neither on a passing run, and a thread of their
// own is joined before the test ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

namespace {

// The process's threads now, or -1 when Windows cannot say.
int FiosDoProcesso()
{
    HANDLE foto = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (foto == INVALID_HANDLE_VALUE)
        return -1;
    THREADENTRY32 fio{};
    fio.dwSize = sizeof fio;
    int fios = 0;
    for (BOOL ha = Thread32First(foto, &fio); ha; ha = Thread32Next(foto, &fio))
        fios += fio.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(foto);
    return fios;
}

class UmFioAoFim : public ::testing::Environment {
  public:
    void TearDown() override
    {
        // A failure has started GoogleTest's thread already.
        if (!::testing::UnitTest::GetInstance()->Passed())
            return;
        EXPECT_EQ(FiosDoProcesso(), 1)
            << "a thread outlives the tests (SCOPED_TRACE starts one): under Wine the "
               "process may crash as it ends";
    }
};

[[maybe_unused]] ::testing::Environment *const Registrado =
    ::testing::AddGlobalTestEnvironment(new UmFioAoFim);

} // namespace
