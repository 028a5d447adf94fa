# Package sets, sourced by the scripts beside this file.
# To build and run the program and its tests; Qt's translations give the Russian interface Qt's
# own texts in Russian, and FreeFont draws the pictures of the control characters messages quote.
# The command-line tool reads its command line with CLI11 and compose's input with nlohmann-json.
BUILD_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libgtest-dev fonts-liberation2 fonts-freefont-ttf qt6-translations-l10n libcli11-dev nlohmann-json3-dev)
# A second compiler for CI's second build.
CLANG_PACKAGES=(clang)
# The libFuzzer targets: clang and its sanitizer and fuzzer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# scripts/generate-invisible-ranges: Unicode's character data.
UNICODE_PACKAGES=(unicode-data)
