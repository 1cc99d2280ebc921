# Sourced by scripts/test, scripts/test-threads and tests/fuzz/run-short: the options of the
# sanitized runs.
suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Allocation refusals are tested: the sanitizer must return null like the real allocator.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:strict_init_order=1"
# UBSan reads its own options whether it runs alone (g++) or inside clang's ASan runtime.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$suppressions/ubsan.supp"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
# ThreadSanitizer (scripts/test-threads): allocation refusals as above; both stacks of a
# lock-order inversion; a longer history, so that a report keeps the earlier access's stack in the
# long tests too. A report makes the process exit with 66 at its end: the test fails.
export TSAN_OPTIONS="allocator_may_return_null=1:second_deadlock_stack=1:history_size=4"
unset suppressions
