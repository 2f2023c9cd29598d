"""A command-line tool run on a pseudo-terminal, for what it shows only there (progress bars)."""

import os
import pty
import subprocess


def run_on_terminal(command, timeout=300):
    """The exit code and everything the command wrote, as the terminal shows it."""
    main, terminal = pty.openpty()
    process = subprocess.Popen([str(c) for c in command], stdin=terminal, stdout=terminal, stderr=terminal)
    os.close(terminal)
    shown = b""
    while True:
        try:
            chunk = os.read(main, 65536)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    os.close(main)
    return process.wait(timeout=timeout), shown.decode("utf-8", "replace")
