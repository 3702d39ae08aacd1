# Sourced by the other scripts: installs the Debian packages a step needs,
# skipping those already present, so a fresh Debian 12 machine needs nothing else.

# The build: compiler, CMake, Qt 6 (its D-Bus module included), GIO (GNOME's
# settings), GoogleTest, Google Benchmark, libmnl for rtnetlink.
KAVEX_BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config libcups2-dev libglib2.0-dev libmnl-dev
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6dbus6 libgl-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
)
# Running the programs and their tests: network namespaces, fonts for the
# offscreen and X platforms (Chinese and Japanese for the language files), a
# virtual display, a window manager and the tools that drive and photograph
# windows on it (scripts/screenshots.sh), a private desktop session with an
# accessibility bus (tools/atspi), GNOME's proxy settings (their schemas
# compiled) and GLib's resolver that reads them, CUPS servers of the tests'
# own, and a private message bus with mocks of NetworkManager and
# cups-pk-helper.
KAVEX_RUN_PACKAGES=(
    iproute2 procps fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei fonts-ipafont-gothic
    cups-daemon cups-client dbus-daemon python3-dbusmock
    cups cups-filters poppler-utils xvfb xauth imagemagick
    dbus at-spi2-core python3-pyatspi x11-xserver-utils openbox x11-utils xdotool
    gsettings-desktop-schemas libglib2.0-bin glib-networking
)
# Installing and packaging, and what the tests check both with: the
# validators of desktop files, AppStream metadata and manual pages, the
# helpers of cpack's package generator (file, dpkg-shlibdeps) and lintian.
KAVEX_PACKAGING_PACKAGES=(desktop-file-utils appstream man-db file dpkg-dev lintian)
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
