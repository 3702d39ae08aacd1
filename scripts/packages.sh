# Sourced by the other scripts: installs the Debian packages a step needs,
# skipping those already present, so a fresh Debian 12 machine needs nothing else.

# The build: compiler, CMake, Qt 6, GoogleTest, Google Benchmark.
KAVEX_BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config libcups2-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
)
# Running the programs and their tests: network namespaces, fonts for the
# offscreen and X platforms, a virtual display and a screenshot tool, CUPS
# servers of the tests' own, and a private D-Bus with mocked services.
KAVEX_RUN_PACKAGES=(
    iproute2 procps fonts-dejavu-core fonts-liberation2 cups-daemon cups-client
    cups cups-filters poppler-utils xvfb xauth imagemagick dbus-daemon python3-dbusmock
)
# Building and running the fuzzers: clang with its libFuzzer and sanitizer runtimes.
KAVEX_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

kavex_need_root() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "$0: run as root (or with sudo): it installs packages and creates network namespaces." >&2
        exit 1
    fi
}

# kavex_install_packages PACKAGE...
kavex_install_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # Waits for another apt or dpkg run instead of failing on its lock.
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# kavex_configure BUILD_DIR: configures the project once; later calls reuse it.
kavex_configure() {
    local build_dir=$1
    if [ ! -f "$build_dir/build.ninja" ]; then
        cmake -S "$KAVEX_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
}
