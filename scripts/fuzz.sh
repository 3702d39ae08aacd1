# Sourced by the fuzz/run.sh scripts: builds one libFuzzer harness with clang
# in a build folder of its own and runs it for a bounded time.
. "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
KAVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# kavex_fuzz BUILD_FOLDER TARGET SECONDS MAX_LEN CORPUS [SEED_FOLDER...]
#   BUILD_FOLDER  in the checkout, e.g. build-fuzz-protocol
#   TARGET        the harness, built from the folder of the calling run.sh
#   CORPUS        the folder in BUILD_FOLDER that keeps the inputs found
#   SEED_FOLDER   inputs to start from, relative to the checkout; never written
kavex_fuzz() {
    local build=$KAVEX_ROOT/$1 target=$2 seconds=$3 max_len=$4 corpus=$KAVEX_ROOT/$1/$5
    shift 5
    local folder seeds=() seed
    folder=$(cd "$(dirname "$0")" && pwd)
    folder=${folder#"$KAVEX_ROOT"/}
    for seed in "$@"; do
        seeds+=("$KAVEX_ROOT/$seed")
    done

    kavex_install_packages "${KAVEX_FUZZ_PACKAGES[@]}"
    CC=clang CXX=clang++ cmake -S "$KAVEX_ROOT" -B "$build" -G Ninja -DKAVEX_FUZZ=ON -DKAVEX_BENCHMARKS=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target "$target" -j2
    mkdir -p "$corpus"
    "$build/$folder/$target" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
        "$corpus" "${seeds[@]}"
}
