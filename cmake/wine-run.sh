#!/bin/sh
# Runs a Windows program under Wine for ctest and GoogleTest discovery (the toolchain's crosscompiling emulator).
# A Windows GUI program makes Wine start the desktop process (explorer.exe), which inherits the program's output and
# outlives it by about a second; collecting the output in files first keeps it from holding ctest's pipe open.
out="$(mktemp)"
err="$(mktemp)"
wine "$@" >"$out" 2>"$err" </dev/null
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
