/* Prints the host machine that the Meson cross file describes (FAMILIA and
 * CPU, its cpu_family and cpu), and fails when it is not the one the
 * compiler builds for. */
#include <stdio.h>
#include <string.h>

#if defined(__x86_64__)
#define FAMILIA_DO_COMPILADOR "x86_64"
#define CPU_DO_COMPILADOR "x86_64"
#elif defined(__i686__)
#define FAMILIA_DO_COMPILADOR "x86"
#define CPU_DO_COMPILADOR "i686"
#else
#error "neither of the zips' targets"
#endif

int main(void)
{
    const int igual =
        strcmp(FAMILIA, FAMILIA_DO_COMPILADOR) == 0 && strcmp(CPU, CPU_DO_COMPILADOR) == 0;
    printf("cross file: cpu_family %s, cpu %s; compiler: %s, %s: %s\n", FAMILIA, CPU,
           FAMILIA_DO_COMPILADOR, CPU_DO_COMPILADOR, igual ? "the same" : "not the same");
    return igual ? 0 : 1;
}
