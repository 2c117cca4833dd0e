#!/bin/sh
# Runs one GUI test program under a private Xvfb that picks its own display number.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: install the xvfb package to run the GUI tests" >&2
  exit 1
fi
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/fd"
Xvfb -displayfd 3 -screen 0 2048x1536x24 -nolisten tcp 3>"$fifo_dir/fd" 2>"$fifo_dir/xvfb.log" &
xvfb_pid=$!
read -r display <"$fifo_dir/fd"
cleanup() { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$fifo_dir"; }
trap cleanup EXIT INT TERM
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2; cat "$fifo_dir/xvfb.log" >&2; exit 1
fi
DISPLAY=":$display" "$@"
