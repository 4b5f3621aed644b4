#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, and nothing when it is
# all there already. Safe to run again.
set -euo pipefail

need_pkgs=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

pkgs=(cmake ninja-build g++ g++-mingw-w64-i686 wine wine32:i386 googletest clang-tidy clang-format)
# The 64-bit twin: its compiler, and Wine's 64-bit loader for its tests.
pkgs+=(g++-mingw-w64-x86-64 wine64)
# Hosts built from the package with pkg-config and with Meson: Debian's
# pkgconf and meson.
pkgs+=(pkgconf meson)
# The freestanding host: clang for the MSVC target, lld-link, llvm-dlltool.
pkgs+=(clang lld llvm)
# scripts/bench.sh: Google Benchmark for the native benchmarks, and gnuplot
# (without X) for the plot of the comparison's cost by length.
pkgs+=(libbenchmark-dev gnuplot-nox)
# The fuzz targets: libFuzzer and the sanitizer runtimes for clang.
pkgs+=(libclang-rt-14-dev)
# Pascal hosts: Free Pascal, and its sources for the 32-bit Windows cross
# compiler that scripts/fpc-win32.sh builds from them.
pkgs+=(fp-compiler fp-utils fpc-source make)
# The Lazarus example: lazbuild (lcl-utils), and Lazarus's own sources, the
# Lazarus directory it insists on (lcl/, packager/, components/); not their
# recommendations, which are the whole IDE.
pkgs+=(lcl-utils lazarus-src)
for p in "${pkgs[@]}"; do
  have_pkg "$p" || need_pkgs+=("$p")
done
need_i386=0
dpkg --print-foreign-architectures | grep -qx i386 || need_i386=1

# Debian has no Free Pascal for Windows: it is built once from the sources,
# into a cache outside the repository.
fpc_win32() { "$(dirname "$0")/fpc-win32.sh" >/dev/null; }

if [ ${#need_pkgs[@]} -eq 0 ] && [ $need_i386 -eq 0 ]; then
  fpc_win32
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "setup: missing ${need_pkgs[*]}${need_i386:+ (and the i386 architecture)};" >&2
  echo "setup: installing them needs root or sudo, and neither is available. Stopping." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ $need_i386 -eq 1 ]; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${need_pkgs[@]}"
fpc_win32
