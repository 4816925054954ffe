#!/usr/bin/env bash
# Installs the Debian packages a target needs, but only those that are
# missing. Usage: tools/setup.sh [run|test|deb|bench|fuzz|web|web-test]...
#   run       building and running both programs (`make run`)
#   test      the test tooling on top (`make test`)
#   deb       making and checking the Debian packages (`make deb`, `make deb-check`)
#   build     the old name of `run test`
# With --list first, it prints the groups' packages and installs nothing.
set -euo pipefail
list_only=false
if [ "${1:-}" = --list ]; then
  list_only=true
  shift
fi

run_packages=(
  g++ make cmake ninja-build pkg-config
  libfreetype-dev libpng-dev zlib1g-dev libsdl2-dev libncurses-dev
  # The sources of the screen fonts, converted by tools/fontconv at build time.
  console-setup-linux xfonts-efont-unicode fonts-ocr-a xfonts-75dpi
  fonts-ebgaramond fonts-comic-neue
)
test_packages=(
  libgtest-dev libvterm-dev
  tmux
  # The man pages' check and the desktop entry's check.
  groff-base man-db desktop-file-utils
  # Runs one whole journey under the memory checker.
  valgrind
  # The OCR engine and its English model: the fonts' readability test.
  tesseract-ocr tesseract-ocr-eng
  # The picture display in real terminals on a virtual X display: xterm as a
  # VT340 (sixel) and kitty (its graphics protocol, on Mesa's software GL),
  # keys typed with xdotool, the screen grabbed with ImageMagick.
  xvfb xterm xfonts-base kitty libgl1-mesa-dri xdotool imagemagick
  # The window's copies read back from the X clipboard and primary selection.
  xclip
  # Test tooling: the library's machine code assembled (nasm) and run in DOS (dosbox), checked by python3.
  nasm dosbox python3
  # The Linux console test: a virtual machine booting Debian's kernel on our own initramfs.
  qemu-system-x86 busybox-static cpio socat
  # The page's own scripts as modules under node's test runner; the formatter's check.
  nodejs clang-format
)
# dpkg-shlibdeps finds the packages' dependencies; lintian checks them.
deb_packages=(dpkg-dev file lintian)
bench_packages=(dialog less libbenchmark-dev xvfb xdotool python3)
# libFuzzer; clang 16, as 14 has no std::source_location with this libstdc++.
fuzz_packages=(clang-16 libclang-rt-16-dev)
# The web edition: clang 16 for wasm32-wasi with its C and C++ libraries,
# binaryen's wasm-opt, and the browser and node for its tests.
web_packages=(clang-16 lld-16 wasi-libc libc++-16-dev-wasm32 libc++abi-16-dev-wasm32 libclang-rt-16-dev-wasm32
              binaryen python3)
# tesseract reads the zoomed phone screen back in its test.
web_test_packages=(chromium nodejs tesseract-ocr tesseract-ocr-eng)
# npm comes with some builds of nodejs; Debian's own nodejs needs the npm package.
command -v npm >/dev/null 2>&1 || web_test_packages+=(npm)

wanted=()
for group in "${@:-run}"; do
  case "$group" in
    run)   wanted+=("${run_packages[@]}") ;;
    test)  wanted+=("${run_packages[@]}" "${test_packages[@]}") ;;
    deb)   wanted+=("${run_packages[@]}" "${deb_packages[@]}") ;;
    build) wanted+=("${run_packages[@]}" "${test_packages[@]}") ;;
    bench) wanted+=("${bench_packages[@]}") ;;
    fuzz)  wanted+=("${fuzz_packages[@]}") ;;
    web)   wanted+=("${web_packages[@]}") ;;
    web-test) wanted+=("${web_packages[@]}" "${web_test_packages[@]}") ;;
    *) echo "setup: unknown package group '$group'" >&2; exit 2 ;;
  esac
done

if $list_only; then
  printf '%s\n' "${wanted[@]}" | sort -u
  exit 0
fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  prefix=()
elif command -v sudo >/dev/null 2>&1; then
  prefix=(sudo)
else
  echo "setup: these packages are missing and I cannot become root to install them." >&2
  echo "setup: please run, as root:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${prefix[@]}" apt-get update -qq
"${prefix[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
