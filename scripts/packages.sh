# Package sets, sourced by the scripts beside this file.
# To build and run the program and its tests; Qt's translations give the Russian interface Qt's
# own texts in Russian.
BUILD_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libgtest-dev fonts-liberation2 qt6-translations-l10n)
