# Shared helpers of the integration tests: each test runs the real program headless and reads its trace.
set -u
tarvix="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect_line FILE REGEX: some line of FILE matches REGEX (grep -E).
expect_line() {
    grep -Eq -- "$2" "$1" || fail "no line of $(basename "$1") matches: $2"
}

# expect_no_line FILE REGEX
expect_no_line() {
    ! grep -Eq -- "$2" "$1" || fail "a line of $(basename "$1") matches: $2"
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "ok"
}
