# Sourced by scripts/test and tests/fuzz/run-short: the options of the sanitized runs.
suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Allocation refusals are tested: the sanitizer must return null like the real allocator.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:strict_init_order=1"
# UBSan reads its own options whether it runs alone (g++) or inside clang's ASan runtime.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$suppressions/ubsan.supp"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
unset suppressions
