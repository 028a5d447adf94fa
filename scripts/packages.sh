# Package sets, sourced by the scripts beside this file.
# To build and run the program and its tests.
BUILD_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev libgtest-dev fonts-liberation2)
