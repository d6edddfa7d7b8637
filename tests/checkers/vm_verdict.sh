# shellcheck shell=bash
# The VM test's verdict on made-up consoles.
# Consoles as the VM test's /init writes them.
console() {
	mkdir -p "$work/$1"
	printf '%s\r\n' "${@:2}" >"$work/$1/console"
	: >"$work/$1/qemu.log"
}
console passed "VMTEST kernel 6.12, 4096-byte pages" "VMTEST ok one" "VMTEST ok two" "VMTEST RESULT passed=2 failed=0"
console failed "VMTEST ok one" "VMTEST FAIL service.sh: running" "VMTEST RESULT passed=1 failed=1"
console no_result "VMTEST ok one" "VMTEST ok two"
console panic "VMTEST ok one" "VMTEST RESULT passed=1 failed=0" "Kernel panic - not syncing: Attempted to kill init!"
# A console without quiet stamps every kernel line with the time.
console panic_stamped "VMTEST ok one" "VMTEST RESULT passed=1 failed=0" \
	"[    3.141592] Kernel panic - not syncing: Attempted to kill init! exitcode=0x00000100"
console a_failure_miscounted "VMTEST ok one" "VMTEST FAIL report.sh said: state=stopped" "VMTEST RESULT passed=2 failed=0"
console a_failure_only_counted "VMTEST ok one" "VMTEST RESULT passed=1 failed=1"
console empty
verdict() { "$source_dir/tests/vm/verdict.sh" "4 KB pages" "$work/$1"; }
judged "a passing console" pass '^4 KB pages: passed=2 failed=0$' verdict passed
judged "a failed check" fail '^4 KB pages: FAILED \(VMTEST RESULT passed=1 failed=1\)' verdict failed
judged "no result" fail '^4 KB pages: FAILED \(no result: a time-out or a panic\)' verdict no_result
judged "a panic" fail 'FAILED \(VMTEST RESULT passed=1 failed=0\).*' verdict panic
judged "a panic, shown" fail '^Kernel panic - not syncing' verdict panic
judged "a panic with a timestamp" fail 'FAILED \(VMTEST RESULT passed=1 failed=0\).*' verdict panic_stamped
judged "a failure the count missed" fail 'FAILED \(VMTEST RESULT passed=2 failed=0\)' verdict a_failure_miscounted
judged "a failure only the count has" fail 'FAILED \(VMTEST RESULT passed=1 failed=1\)' verdict a_failure_only_counted
judged "an empty console" fail 'FAILED \(no result' verdict empty
# A run of both kernels, as tools/vm-test hands it to tools/vm-verdict:
# it fails when either fails, the 16 KB kernel's as much as the 4 KB one's.
run_verdict() { "$source_dir/tools/vm-verdict" "4 KB pages" "$work/$1" "16 KB pages" "$work/$2"; }
judged "both kernels passing" pass '^16 KB pages: passed=2 failed=0$' run_verdict passed passed
judged "the 4 KB kernel failing" fail '^4 KB pages: FAILED' run_verdict failed passed
judged "the 16 KB kernel failing" fail '^16 KB pages: FAILED \(VMTEST RESULT passed=1 failed=1\)' run_verdict passed failed
judged "the 16 KB kernel giving no result" fail '^16 KB pages: FAILED \(no result' run_verdict passed empty
