# Sourced by scripts/test-robustness and scripts/fuzz: the sanitizer build.
# build-sanitize holds the whole program, its tests (the windows' among them, offscreen)
# and the reader's fuzz target, compiled by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer. Every report ends the program (no recovery), and a leak
# fails it at exit.

sanitizer_build=build-sanitize
# Strict string checks everywhere but in the X keyboard library (asan.supp), which the
# program meets on a real X display, as under Xvfb.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/asan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build_with_sanitizers() {
    cmake -S . -B "$sanitizer_build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
        -DTORVANE_GUI=ON -DTORVANE_BENCH=OFF -DTORVANE_FUZZ=ON >/dev/null
    cmake --build "$sanitizer_build"
}
