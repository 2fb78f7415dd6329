#!/usr/bin/env python3
"""The bytes of a k720-cli session on the line, per direction, against a recording.

  wire_bytes.py replay CLI DIR   plays the register of every DIR/NAME.session from
                                 DIR/NAME.trace and checks that the CLI sends the same
                                 frames, traces the same packets and prints the same
                                 replies (DIR/NAME.out)
  wire_bytes.py record CLI SIM DIR
                                 runs every session against `SIM --model N [OPTION...]`
                                 (from the session's first line, "# model N [OPTION...]")
                                 and writes the .trace and .out files

A recording is the CLI's --trace without the times: "> HEX..." for what the PC sent,
"< HEX..." for what it received. Replaying answers each recorded frame with the
packets that followed it, so the register's side needs no clock: a date the register
answered is the same date on every run.
"""
import os
import re
import select
import subprocess
import sys
import tempfile
import threading
import time
import tty

# A trace line: its time (milliseconds since the start, or a clock time), then
# the direction and the bytes.
TRACE = re.compile(r"^(?:\d+|\d\d:\d\d:\d\d\.\d{3}) ([<>])((?: [0-9A-F]{2})*)$")
FRAME_WAIT_S = 20
SESSION_WAIT_S = 120


def trace_lines(stderr_text):
    out = []
    for line in stderr_text.splitlines():
        m = TRACE.match(line)
        if m:
            out.append(m.group(1) + m.group(2))
    return out


def parse_trace(lines):
    events = []
    for line in lines:
        line = line.strip()
        if not line:
            continue
        events.append((line[0], bytes.fromhex(line[1:].replace(" ", ""))))
    return events


def sim_options(session_text):
    """The first line "# model N [OPTION...]": the virtual register that was recorded."""
    first = session_text.splitlines()[0]
    m = re.match(r"#\s*model\s+(\d+)(.*)$", first)
    if not m:
        raise SystemExit("session must start with '# model N'")
    return ["--model", m.group(1)] + m.group(2).split()


def session_lines(session_text):
    return "".join(l + "\n" for l in session_text.splitlines() if not l.startswith("#"))


def run_cli(cli, device, session_text, workdir):
    env = dict(os.environ)
    env["K720_CONFIG"] = os.path.join(workdir, "k720.ini")
    p = subprocess.run(
        [cli, "--workdir", workdir, "--map", "1=" + device, "--trace"],
        input=session_lines(session_text).encode("utf-8"),
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=SESSION_WAIT_S)
    out = p.stdout.decode("utf-8", "replace") + "exit: %d\n" % p.returncode
    return out, p.stderr.decode("utf-8", "replace")


class Register(threading.Thread):
    """The register's end of a pty, answering with the recorded packets."""

    def __init__(self, events):
        super().__init__(daemon=True)
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.device = os.ttyname(self.slave)
        self.events = events
        self.error = None
        self.stopping = False

    def read_exactly(self, n):
        got = b""
        deadline = time.monotonic() + FRAME_WAIT_S
        while len(got) < n and not self.stopping:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            r, _, _ = select.select([self.master], [], [], min(left, 0.2))
            if r:
                try:
                    got += os.read(self.master, n - len(got))
                except OSError:
                    break
        return got

    def run(self):
        for i, (direction, data) in enumerate(self.events):
            if self.stopping:
                return
            if direction == "<":
                os.write(self.master, data)
                continue
            got = self.read_exactly(len(data))
            if got != data:
                self.error = "event %d: expected > %s, got > %s" % (i + 1, data.hex(" ").upper(),
                                                                     got.hex(" ").upper())
                return

    def leftover(self):
        r, _, _ = select.select([self.master], [], [], 0.3)
        return os.read(self.master, 4096) if r else b""

    def close(self):
        self.stopping = True
        self.join(5)
        os.close(self.master)
        os.close(self.slave)


def first_difference(want, got):
    for i, (a, b) in enumerate(zip(want, got)):
        if a != b:
            return "line %d: want %r, got %r" % (i + 1, a, b)
    return "lengths %d and %d" % (len(want), len(got))


def replay(cli, folder, name):
    with open(os.path.join(folder, name + ".session"), encoding="utf-8") as f:
        session = f.read()
    with open(os.path.join(folder, name + ".trace"), encoding="utf-8") as f:
        want_trace = [l.strip() for l in f if l.strip()]
    with open(os.path.join(folder, name + ".out"), encoding="utf-8") as f:
        want_out = f.read()
    reg = Register(parse_trace(want_trace))
    reg.start()
    failures = []
    with tempfile.TemporaryDirectory() as work:
        try:
            out, err = run_cli(cli, reg.device, session, work)
        except subprocess.TimeoutExpired:
            reg.close()
            return ["%s: the CLI did not end" % name]
        reg.join(FRAME_WAIT_S)
        extra = reg.leftover()
        reg.close()
    if reg.error:
        failures.append("%s: %s" % (name, reg.error))
    if extra:
        failures.append("%s: sent after the recording ended: %s" % (name, extra.hex(" ").upper()))
    got_trace = trace_lines(err)
    for d, label in ((">", "PC to register"), ("<", "register to PC")):
        w = [l for l in want_trace if l[0] == d]
        g = [l for l in got_trace if l[0] == d]
        if w != g:
            failures.append("%s: %s differs (%s)" % (name, label, first_difference(w, g)))
    if not failures and got_trace != want_trace:
        failures.append("%s: order of the directions differs (%s)" %
                        (name, first_difference(want_trace, got_trace)))
    if out != want_out:
        failures.append("%s: replies differ (%s)" %
                        (name, first_difference(want_out.splitlines(), out.splitlines())))
    if not failures:
        sent = sum(len(bytes.fromhex(l[1:].replace(" ", ""))) for l in want_trace if l[0] == ">")
        got = sum(len(bytes.fromhex(l[1:].replace(" ", ""))) for l in want_trace if l[0] == "<")
        print("%s: identical (%d lines, %d bytes sent, %d bytes received)" %
              (name, len(want_trace), sent, got))
    return failures


def record(cli, sim, folder, name):
    path = os.path.join(folder, name + ".session")
    with open(path, encoding="utf-8") as f:
        session = f.read()
    with tempfile.TemporaryDirectory() as work:
        p = subprocess.Popen([sim] + sim_options(session), stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, cwd=work)
        try:
            device = p.stdout.readline().decode().strip()
            out, err = run_cli(cli, device, session, work)
        finally:
            p.terminate()
            p.wait(10)
    with open(os.path.join(folder, name + ".trace"), "w", encoding="utf-8") as f:
        f.writelines(l + "\n" for l in trace_lines(err))
    with open(os.path.join(folder, name + ".out"), "w", encoding="utf-8") as f:
        f.write(out)
    print("%s: recorded %d trace lines" % (name, len(trace_lines(err))))


def sessions(folder):
    names = sorted(n[:-len(".session")] for n in os.listdir(folder) if n.endswith(".session"))
    if not names:
        raise SystemExit("no sessions in " + folder)
    return names


def main(argv):
    if len(argv) == 4 and argv[1] == "replay":
        failures = []
        for name in sessions(argv[3]):
            failures += replay(os.path.abspath(argv[2]), argv[3], name)
        for f in failures:
            print("FAIL: " + f)
        return 1 if failures else 0
    if len(argv) == 5 and argv[1] == "record":
        for name in sessions(argv[4]):
            record(os.path.abspath(argv[2]), os.path.abspath(argv[3]), argv[4], name)
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
