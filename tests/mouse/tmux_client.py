#!/usr/bin/env python3
"""tmux_client.py: a tmux client on a pseudo-terminal of its own, for the mouse
tmux test: whatever is written into FIFO reaches the client as if typed on its
terminal (mouse reports included), and tmux passes mouse reports on to the pane
only while the pane asks for them. Usage: tmux_client.py SOCKET FIFO."""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

sock, fifo = sys.argv[1], sys.argv[2]
pid, fd = pty.fork()
if pid == 0:
    os.environ["TERM"] = "xterm-256color"
    os.execvp("tmux", ["tmux", "-L", sock, "-f", "/dev/null", "attach", "-t", "t"])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 31, 90, 0, 0))
inp = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
end = time.time() + 110  # never outlives the test's time limit
while time.time() < end:
    ready, _, _ = select.select([fd, inp], [], [], 0.1)
    if fd in ready:
        try:
            if not os.read(fd, 65536):
                break
        except OSError:  # the client ended
            break
    if inp in ready:
        data = os.read(inp, 4096)
        if data:
            os.write(fd, data)
