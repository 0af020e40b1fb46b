# Sourced by the run and test commands: installs the Debian packages Pomli
# needs when any is missing (with sudo when not root), once per machine.

pomli_packages="cmake make g++ g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 xvfb xdotool
x11-utils fonts-wine fonts-wqy-microhei googletest clang-14 libclang-rt-14-dev imagemagick python3"

pomli_setup() {
    local missing=""
    local package
    for package in $pomli_packages; do
        dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q >/dev/null
    # shellcheck disable=SC2086
    $sudo apt-get install -y -q $missing >/dev/null
}

# pomli_build folder [target...]: configures and builds the Windows build
# there: the given targets, or everything.
pomli_build() {
    local top
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cmake -S "$top" -B "$1" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    local folder=$1
    shift
    local targets=()
    local target
    for target in "$@"; do targets+=(--target "$target"); done
    cmake --build "$folder" -j "$(nproc)" "${targets[@]}" -- --no-print-directory
}
