#!/usr/bin/env bash
# A save is all or nothing, seen from outside: the program on a real X
# display, under strace, with a failure put into one system call of its save
# (each write in turn failing with EIO or ENOSPC or storing nothing, the flush
# failing, and every write from the third on failing), then with its writes
# slowed down while a scanner waits to take the file the moment it is closed,
# and while another program reads the file under locks of both kinds.
set -euo pipefail
program=$1
. "$(dirname "$0")/session-common.sh"

begin_session
fail() {
    echo "FAIL: $*"
    tail -n 20 "$work/strace.log" 2>/dev/null || true
    exit 1
}

start_display
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work HOME=$work
chmod 700 "$work"

# Client-area coordinates: the frame is 3 pixels, the title bar 18 and a line.
click() { xdotool mousemove --window "$main" $((3 + $1)) $((22 + $2)) click 1; }
dialog_gone() { ! window_named '^Please select a NESticle save state$'; }

# Starts the program under strace with the options given, for the save
# state's system calls only, and loads $state.
start_and_load() {
    # Not -f: the program does its file work on its main thread, and a child
    # that outlives it (a session bus it starts) would keep strace waiting.
    strace -qq -e signal=none -o "$work/strace.log" -P "$state" "$@" "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
    wait_for 30 window_named '^Quorvel Zaradu$' || fail "the main window did not appear under strace $*"
    main=$(find_window '^Quorvel Zaradu$')
    timeout 10 xdotool windowfocus --sync "$main"
    xdotool key ctrl+o
    wait_for 10 window_named '^Please select a NESticle save state$' || fail "Ctrl+O did not open the file dialog"
    timeout 10 xdotool windowfocus --sync "$(find_window '^Please select a NESticle save state$')"
    xdotool key ctrl+a
    xdotool type --delay 5 "$state"
    xdotool key Return
    wait_for 10 dialog_gone || fail "Enter did not confirm the file dialog"
    field_text_is 60 16 3 || fail "lives field does not show 3"
    type_into_field 60 16 7 || fail "could not type 7 into the lives field"
    type_into_field 60 40 42 || fail "could not type 42 into the coins field"
}

end_program() {
    timeout 10 xdotool windowfocus --sync "$main"
    xdotool key alt+F4
    wait_for 10 ended || fail "Alt+F4 did not end the program"
    wait "$program_pid" || fail "the program ended with $?"
}

# The error box's text holds the line $1.
box_says() {
    xdotool key ctrl+c
    [[ $'\n'"$(clipboard)"$'\n' == *$'\n'"$1"$'\n'* ]]
}

# Saves under the fault that strace's options $2... make, and checks that the
# error box says $1 and that the file is as it was.
save_fails() {
    local message=$1
    shift
    make_states "$work/game.st0" "$work/expected.st0"
    local before=$work/before.st0
    cp "$state" "$before"
    start_and_load "$@"
    click 260 20 # Save
    wait_for 10 error_box || fail "no error box appeared under strace $*"
    local box
    box=$(error_box_window)
    timeout 10 xdotool windowfocus --sync "$box"
    wait_for 5 box_says "$message" || { clipboard; fail "under strace $*, the error box does not say: $message"; }
    grep -q INJECTED "$work/strace.log" || fail "strace $* put in no fault"
    xdotool key Return
    box_gone() { ! error_box; }
    wait_for 10 box_gone || fail "the error box did not close"
    end_program
    if [ "$message" = "Stream write error." ]; then
        cmp -s "$state" "$before" ||
            fail "under strace $*, the file changed: $(cmp -l "$state" "$before" | head -n 5 | paste -sd' ' || true)"
    fi
    echo "strace $*: $message"
}

for k in 1 2 3 4 5; do
    save_fails "Stream write error." -e inject=pwrite64:error=EIO:when=$k
    save_fails "Stream write error." -e inject=pwrite64:error=ENOSPC:when=$k
    # The write stores nothing and says so: a short count.
    save_fails "Stream write error." -e inject=pwrite64:retval=0:when=$k
done
save_fails "Stream write error." -e inject=fdatasync:error=EIO:when=1
# Putting back fails too: the message names the file and says so.
make_states "$work/game.st0" "$work/expected.st0"
save_fails "Stream write error. The file $state may now be partly changed: its old bytes could not be put back." \
    -e inject=pwrite64:error=EIO:when=3+
# Every flush refused: the old bytes went back, but the disk never said it has them.
make_states "$work/game.st0" "$work/expected.st0"
save_fails "Stream write error. The file $state may now be partly changed: its old bytes were written back, but \
the disk did not confirm them." -e inject=fdatasync:error=EIO:when=1+

# A scanner that takes the file alone the moment a writer has closed it, and
# holds it for half a second, as virus scanners, indexers and sync clients
# do. The save shows what it wrote and no error: it read its values back
# before it let the file go. Each look at the file is one open: one for the
# Load, one for the save with its read-back.
make_states "$work/game.st0" "$work/expected.st0"
start_and_load -e inject=pwrite64:delay_enter=50000
loaded_opens=$(grep -c '^openat(' "$work/strace.log" || true)
[ "$loaded_opens" = 1 ] || fail "the Load opened the file $loaded_opens times"
/usr/bin/python3 - "$state" "$work/scanner.ready" "$work/scanner.stop" "$work/scanner.log" <<'PY' &
import ctypes, fcntl, os, select, sys, time
path, ready, stop, log = sys.argv[1:]
libc = ctypes.CDLL(None, use_errno=True)
IN_CLOSE_WRITE = 0x8
watch = libc.inotify_init1(os.O_NONBLOCK)
if watch < 0 or libc.inotify_add_watch(watch, path.encode(), IN_CLOSE_WRITE) < 0:
    sys.exit("inotify: " + os.strerror(ctypes.get_errno()))
open(ready, "w").close()
grabbed = 0
while not os.path.exists(stop):
    if not select.select([watch], [], [], 0.1)[0]:
        continue
    os.read(watch, 4096)
    fd = os.open(path, os.O_RDONLY)
    fcntl.flock(fd, fcntl.LOCK_EX)  # waits for the writer's lock, if it still has one
    grabbed += 1
    time.sleep(0.5)
    os.close(fd)
with open(log, "w") as out:
    out.write("grabbed %d\n" % grabbed)
PY
scanner_pid=$!
pids+=($scanner_pid)
scanner_ready() { [ -e "$work/scanner.ready" ]; }
wait_for 10 scanner_ready || fail "the scanner did not start"
click 260 20 # Save
saved() { cmp -s "$state" "$expected"; }
wait_for 20 saved || fail "the save under the scanner did not finish"
sleep 1.5
if error_box; then
    timeout 10 xdotool windowfocus --sync "$(error_box_window)"
    xdotool key ctrl+c
    fail "a save that wrote every byte was reported as: $(clipboard | tr -s "\n-" " ")"
fi
field_text_is 60 16 7 || fail "the lives field does not show 7 after the save"
field_text_is 60 40 42 || fail "the coins field does not show 42 after the save"
touch "$work/scanner.stop"
wait "$scanner_pid"
grep -q '^grabbed [1-9]' "$work/scanner.log" || fail "the scanner never took the file"
saved_opens=$(grep -c '^openat(' "$work/strace.log" || true)
end_program
[ "$saved_opens" = 2 ] || fail "the Load and the save opened the file $saved_opens times, not twice"
echo "a scanner after the save: no refusal; one open for the Load, one for the save"

# Another program reads the five bytes again and again, under a shared flock
# one time and a lockf read lock the next, while the save's writes are slowed
# to a fifth of a second each. It may be kept out while the save holds the
# file; what it reads must be all before the save or all after.
make_states "$work/game.st0" "$work/expected.st0"
start_and_load -e inject=pwrite64:delay_enter=200000
/usr/bin/python3 - "$state" "$work/reader.log" "$work/reader.stop" <<'PY' &
import fcntl, os, sys, time
path, log, stop = sys.argv[1:]
offsets = (0x275A, 0x27ED, 0x5944, 0x27EE, 0x5945)
seen, refused, turn = {}, 0, 0
while not os.path.exists(stop):
    turn += 1
    fd = os.open(path, os.O_RDONLY)
    try:
        if turn % 2:
            fcntl.flock(fd, fcntl.LOCK_SH | fcntl.LOCK_NB)
        else:
            fcntl.lockf(fd, fcntl.LOCK_SH | fcntl.LOCK_NB)
    except OSError:
        refused += 1
        os.close(fd)
        time.sleep(0.002)
        continue
    state = bytes(os.pread(fd, 1, o)[0] for o in offsets).hex()
    seen[state] = seen.get(state, 0) + 1
    os.close(fd)
    time.sleep(0.002)
with open(log, "w") as out:
    out.write("refused %d\n" % refused)
    for state, count in seen.items():
        out.write("%s %d\n" % (state, count))
PY
reader_pid=$!
pids+=($reader_pid)
sleep 0.5
click 260 20 # Save
saved() { cmp -s "$state" "$expected"; }
wait_for 20 saved || fail "the slowed save did not finish"
sleep 0.5
touch "$work/reader.stop"
wait "$reader_pid"
end_program
cat "$work/reader.log"
# 0300000505: before the save (lives 3, coins 05, mirrors 0 then 5 in this
# file's bytes: 0xAA filler shows as aa); 0704040202: after.
grep -q '^refused [1-9]' "$work/reader.log" || fail "the reader was never kept out while the save held the file"
while read -r state count; do
    [ "$state" = refused ] && continue
    [ "$state" = 0300aa05aa ] || [ "$state" = 0704040202 ] || fail "the reader read a half-saved file ($state, $count times)"
done <"$work/reader.log"
grep -q '^0300aa05aa ' "$work/reader.log" && grep -q '^0704040202 ' "$work/reader.log" ||
    fail "the reader did not read the file both before and after the save"
echo "save faults passed"
