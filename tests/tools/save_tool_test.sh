#!/usr/bin/env bash
# Exercises tanxun-save end to end: set, get, list, bad input, and a damaged file left untouched.
set -u
tool="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail=0
check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then echo "FAIL $1: expected [$2], got [$3]"; fail=1; else echo "ok   $1"; fi
}
run() { "$tool" --save-dir "$dir" --device-model "Test Device" "$@"; }

run set Stamina 5 >/dev/null;                check "set exit" 0 $?
check "get" 5 "$(run get Stamina)"
run set Name '"玩家"' >/dev/null
check "get text" '"玩家"' "$(run get Name)"
check "list" $'Name = "玩家"\nStamina = 5' "$(run list)"
run set Bad 'not json' 2>/dev/null;           check "bad json exit" 1 $?
run get Missing 2>/dev/null;                  check "missing exit" 1 $?
run --nonsense list 2>/dev/null;              check "unknown option exit" 2 $?
run frobnicate 2>/dev/null;                   check "unknown command exit" 2 $?
"$tool" --save-dir "$dir" --device-model "Other" get Stamina >/dev/null 2>&1
check "other device cannot decrypt" 1 $?
run --password wrong get Stamina 2>/dev/null; check "wrong password exit" 1 $?
check "file kept after failed read" 1 "$(ls "$dir" | grep -c '^tanxun.sav$')"
check "nothing moved aside" 0 "$(ls "$dir" | grep -c unreadable)"
head -c 40 "$dir/tanxun.sav" > "$dir/cut" && mv "$dir/cut" "$dir/tanxun.sav"
run list >/dev/null 2>&1;                     check "truncated file exit" 1 $?
check "truncated file left in place" 40 "$(stat -c %s "$dir/tanxun.sav")"
[ $fail -eq 0 ] && echo "save tool: all checks passed"
exit $fail
