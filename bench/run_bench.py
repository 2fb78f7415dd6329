#!/usr/bin/env python3
"""Runs the benchmarks and writes docs/performance.md.

    bench/run_bench.py [--long] [--build DIR] [--out FILE] [--only SECTION,...] [--reps N]

Sections: transfer, link, goods, formats, reports, window. Each figure is set
against a reference measured in the same run, one after the other, so both
meet the same state of a shared machine; a figure is the median of its runs.
Python 3 standard library only (the references may use more: xlrd, openpyxl).
"""
import argparse
import datetime
import json
import os
import platform
import random
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(ROOT, "bench")


class Figure:
    """One line of the tables: what was measured, its reference and the target."""

    def __init__(self, section, what, value, unit, ref_name="", ref_value=None, target="",
                 met=None, command="", note="", ratio=None):
        self.section = section
        self.what = what
        self.value = value
        self.unit = unit
        self.ref_name = ref_name
        self.ref_value = ref_value
        self.target = target
        self.met = met
        self.command = command
        self.note = note
        if ratio is None and ref_value:
            ratio = value / ref_value
        self.ratio = ratio


class Run:
    def __init__(self, args):
        self.args = args
        self.build = os.path.abspath(args.build)
        self.bin = os.path.join(self.build, "bin")
        self.work = tempfile.mkdtemp(prefix="k720-bench-")
        self.figures = []
        self.notes = {}  # section -> list of lines
        self.started = time.monotonic()
        self.load_start = os.getloadavg()
        self.section_seconds = {}

    def exe(self, name):
        return os.path.join(self.bin, name)

    def rel(self, path):
        """A path as the reproducing command shows it (relative to the tree)."""
        if path.startswith(ROOT + os.sep):
            return os.path.relpath(path, ROOT)
        return path

    def add(self, *a, **k):
        f = Figure(*a, **k)
        self.figures.append(f)
        shown = "%s: %s %s" % (f.what, fmt(f.value), f.unit)
        if f.ref_value is not None:
            shown += "  (ref %s %s, x%.2f)" % (fmt(f.ref_value), f.unit, f.ratio)
        if f.met is not None:
            shown += "  " + ("met" if f.met else "MISSED")
        if f.note:
            shown += "  [%s]" % f.note
        log("  " + shown)
        return f

    def note(self, section, text):
        self.notes.setdefault(section, []).append(text)


def log(text):
    print(text, flush=True)


def fmt(v):
    if v is None:
        return "–"
    if isinstance(v, str):
        return v
    a = abs(v)
    if a >= 1000:
        return "%.0f" % v
    if a >= 100:
        return "%.1f" % v
    if a >= 10:
        return "%.2f" % v
    return "%.3f" % v


def median(xs):
    return statistics.median(xs) if xs else None


# --- running programs -------------------------------------------------------

def timed(argv, cwd=None, env=None, stdin=None, stdout=subprocess.DEVNULL, ok_codes=(0,)):
    """Runs argv; (wall seconds, CPU seconds of the child, output or None)."""
    # stderr into a file: reading two pipes one after the other can stall both.
    errf = tempfile.TemporaryFile()
    t0 = time.perf_counter()
    p = subprocess.Popen(argv, cwd=cwd, env=env, stdin=stdin, stdout=stdout, stderr=errf)
    out = None
    if stdout == subprocess.PIPE:
        out = p.stdout.read()
    _, status, ru = os.wait4(p.pid, 0)
    errf.seek(0)
    err = errf.read()
    errf.close()
    wall = time.perf_counter() - t0
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode not in ok_codes:
        raise RuntimeError("%s exited %d: %s" % (" ".join(argv), p.returncode,
                                                 err.decode("utf-8", "replace")[-2000:]))
    return wall, ru.ru_utime + ru.ru_stime, out


def side_by_side(ours, ref, reps, setup=None, cwd=None):
    """Runs both programs reps times, one after the other, each time after
    setup() (not timed); medians of wall and CPU time, in ms."""
    w_a, c_a, w_b, c_b = [], [], [], []
    for i in range(reps + 1):
        for argv, w, c in ((ours, w_a, c_a), (ref, w_b, c_b)):
            if setup:
                setup()
            wall, cpu, _ = timed(argv, cwd=cwd)
            if i > 0:  # the first round warms the page cache
                w.append(wall * 1e3)
                c.append(cpu * 1e3)
    return median(w_a), median(c_a), median(w_b), median(c_b)


def gbench(run, exe, filt, extra=(), env=None, reps=1):
    """Runs a Google Benchmark program; {name: run dict}, medians over reps."""
    argv = [run.exe(exe), "--benchmark_format=json", "--benchmark_filter=" + filt]
    argv += list(extra)
    if reps > 1:
        argv += ["--benchmark_repetitions=%d" % reps, "--benchmark_report_aggregates_only=true"]
    _, _, out = timed(argv, env=env, stdout=subprocess.PIPE)
    data = json.loads(out.decode("utf-8"))
    result = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            raise RuntimeError("%s: %s" % (b["name"], b.get("error_message")))
        if reps > 1 and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        result[name] = b
    return result


def command_line(argv, env=None):
    parts = []
    if env:
        parts += ["%s=%s" % (k, shlex.quote(v)) for k, v in env.items()]
    parts += [shlex.quote(a) for a in argv]
    return " ".join(parts)


# --- the link against the line's limit ---------------------------------------

TRANSFER_LINE = re.compile(
    r"type\s+(\d+)\s+(\d+) baud\s+(no burst|burst \d+:\d+)(?:, instant)?\s+up\s+(\d+) goods:\s+([\d.]+) s, "
    r"limit\s+([\d.]+) s \(x([\d.]+)\),\s+(\d+) bytes, client CPU ([\d.]+) us/exchange(.*)")
BACK_LINE = re.compile(r"\s+back:\s+([\d.]+) s, limit\s+([\d.]+) s \(x([\d.]+)\),\s+(\d+) bytes, "
                       r"(\d+)/(\d+) records right(.*)")
BARE_UP_LINE = re.compile(r"\s+bare client up:\s+([\d.]+) s, limit\s+([\d.]+) s \(x([\d.]+)\),\s+"
                          r"(\d+) bytes, (\d+)/(\d+) accepted, client CPU ([\d.]+) us/exchange(.*)")
BARE_BACK_LINE = re.compile(r"\s+bare client back:\s+([\d.]+) s, limit\s+([\d.]+) s "
                            r"\(x([\d.]+)\),\s+(\d+) bytes, (\d+)/(\d+) records right(.*)")


def transfer_sets(long_set):
    sets = [(["--goods", "2048", "--type", "7", "--baud", "115200", "--baud", "921600"], "2 048"),
            (["--goods", "500", "--type", "10", "--baud", "115200"], "500")]
    if long_set:
        sets += [(["--full", "--type", "7", "--baud", "115200", "--baud", "921600"], "16 384"),
                 (["--full", "--type", "10", "--baud", "115200"], "12 288")]
    return sets


def following(lines, i, pattern):
    """The line of this configuration (the one that starts at lines[i]) that pattern matches."""
    for line in lines[i + 1:]:
        if TRANSFER_LINE.match(line):
            return None
        m = pattern.match(line)
        if m:
            return m
    return None


def pct(part, whole):
    return "%.0f %%" % (100.0 * part / whole) if whole > 0 else "–"


def bare_pair(run, S, kind, where, shown, ours, limit, m, per, unit_note):
    """The bare client's row under ours; (ours above the limit, bare above it), in seconds."""
    bare, bare_limit = float(m.group(1)), float(m.group(2))
    failed = m.group(m.lastindex).strip()
    run.add(S, "%s, bare client: %s" % (kind, where), bare, "s", "line limit", bare_limit, "",
            None, shown, note="%s bytes; %s%s" % (m.group(4), unit_note, "; " + failed
                                                     if failed else ""))
    pair = {"kind": kind, "where": where, "ours": ours - limit, "bare": bare - bare_limit,
            "per": per, "failed": bool(failed)}
    run.transfer_pairs.append(pair)
    return pair


def section_transfer(run):
    S = "transfer"
    run.transfer_burst_excess = []
    run.transfer_plain_excess = []
    run.transfer_burst_bare = []
    run.transfer_plain_bare = []
    run.transfer_pairs = []
    for argv, count in transfer_sets(run.args.long):
        cmd = [run.exe("transfer_bench")] + argv
        _, _, out = timed(cmd, stdout=subprocess.PIPE, ok_codes=(0, 1))
        lines = out.decode("utf-8", "replace").splitlines()
        shown = command_line(["build/bin/transfer_bench"] + argv)
        for i, line in enumerate(lines):
            m = TRANSFER_LINE.match(line)
            if not m:
                continue
            b = BACK_LINE.match(lines[i + 1]) if i + 1 < len(lines) else None
            typ, baud, shape = m.group(1), int(m.group(2)), m.group(3)
            where = "type %s, %s goods, %s baud, %s" % (typ, count, format(baud, ",").replace(",", " "),
                                                        shape)
            up, up_limit = float(m.group(5)), float(m.group(6))
            goods = int(m.group(4))
            failed = m.group(10).strip()
            run.add(S, "upload: " + where, up, "s", "line limit", up_limit, "≤ 1.03 ×",
                    up / up_limit <= 1.03 and not failed, shown,
                    note="%s bytes; %.2f ms an exchange over the limit; client CPU %s µs an "
                         "exchange%s" % (m.group(8), (up - up_limit) / max(1, goods) * 1e3,
                                         m.group(9), "; " + failed if failed else ""))
            bu = following(lines, i, BARE_UP_LINE)
            bare_up = None
            if bu:
                bare_up = bare_pair(
                    run, S, "upload", where, shown, up, up_limit, bu, max(1, goods),
                    "%.2f ms an exchange over the limit; %s/%s answers whole ACKs; client CPU "
                    "%s µs an exchange" % ((float(bu.group(1)) - float(bu.group(2))) /
                                           max(1, goods) * 1e3, bu.group(5), bu.group(6),
                                           bu.group(7)))
            if typ in ("7", "8"):
                excess = (up - up_limit) / max(1, goods) * 1e3
                bare = bare_up["bare"] / max(1, goods) * 1e3 if bare_up else None
                if shape != "no burst":
                    run.transfer_burst_excess.append(excess)
                    run.transfer_burst_bare.append(bare)
                else:
                    run.transfer_plain_excess.append(excess)
                    run.transfer_plain_bare.append(bare)
            if b:
                back, back_limit = float(b.group(1)), float(b.group(2))
                failed = b.group(7).strip()
                run.add(S, "read-back: " + where, back, "s", "line limit", back_limit, "≤ 1.03 ×",
                        back / back_limit <= 1.03 and not failed, shown,
                        note="%s bytes; %s/%s records right%s" % (
                            b.group(4), b.group(5), b.group(6), "; " + failed if failed else ""))
                bb = following(lines, i, BARE_BACK_LINE)
                if bb:
                    bare_pair(run, S, "read-back", where, shown, back, back_limit, bb, 1,
                              "%s/%s records right" % (bb.group(5), bb.group(6)))
    # The programs' own turnaround: the same exchanges with the line taking no time.
    argv = ["--goods", "2048", "--type", "7", "--baud", "921600", "--plain", "--instant"]
    _, _, out = timed([run.exe("transfer_bench")] + argv, stdout=subprocess.PIPE, ok_codes=(0, 1))
    lines = out.decode("utf-8", "replace").splitlines()
    at = next((i for i, l in enumerate(lines) if TRANSFER_LINE.match(l)), None)
    m = TRANSFER_LINE.match(lines[at]) if at is not None else None
    if m:
        per = float(m.group(5)) / int(m.group(4)) * 1e3
        shown = command_line(["build/bin/transfer_bench"] + argv)
        run.add(S, "upload, type 7, 2 048 goods, the line taking no time (`--instant`)",
                per, "ms an exchange", "", None, "", None, shown,
                note="client CPU %s µs an exchange" % m.group(9))
        bu = following(lines, at, BARE_UP_LINE)
        bare_per = None
        if bu:
            bare_per = float(bu.group(1)) / int(bu.group(6)) * 1e3
            failed = bu.group(8).strip()
            run.add(S, "upload, bare client, type 7, 2 048 goods, the line taking no time "
                       "(`--instant`)", bare_per, "ms an exchange", "", None, "", None, shown,
                    note="%s/%s answers whole ACKs; client CPU %s µs an exchange%s" % (
                        bu.group(5), bu.group(6), bu.group(7), "; " + failed if failed else ""))
        run.note(S, "Without bursts the uploads on type 7 lose %s ms an exchange against the "
                    "limit (115 200, 921 600 baud)%s. With the line taking no time at all an "
                    "exchange still takes %.2f ms (above%s): the client writing its frame, the pty "
                    "handing it to the register, the register answering and the pty waking the "
                    "client, on this loaded machine; the client's own CPU is %s µs of it and is "
                    "about the same paced or not. A paced exchange has two more wake-ups on the "
                    "register's side: when the frame is through, and when the ACK is through "
                    "and handed over. The register answers from the moment the frame was "
                    "through, not from when it woke up for it, so the first wake-up's lateness "
                    "overlaps the ACK's own line time; the second's (the ACK handed over late) "
                    "and the pty's two deliveries remain. The limit has no term for any "
                    "turnaround; at 921 600 baud 3 %% of an exchange's line time is about "
                    "28 µs, less than one pty round trip on this machine (load average %s at "
                    "the start of the run)." % (
                        ", ".join("%.2f" % x for x in run.transfer_plain_excess),
                        bare_text(run.transfer_plain_excess, run.transfer_plain_bare, "%.2f"),
                        per, "; the bare client %.2f ms" % bare_per if bare_per is not None
                        else "", m.group(9), " / ".join("%.1f" % x for x in run.load_start)))
    if run.transfer_burst_excess:
        run.note(S, "On types 1–6 and 9–11 the client waits 50 ms after handing a frame to "
                    "the port before it reads the answer; that wait runs while the frame itself "
                    "is still on the line (about 7 ms at 115 200 baud for a goods record), so an "
                    "upload can end below the limit as it is defined.")
        run.note(S, "With `--burst 62:16` every upload exchange waits for its short ACK packet "
                    "(under 62 bytes) until the adapter's 16 ms timer hands it over: in this run "
                    "the uploads with bursts spent %s ms an exchange above the line's limit%s. "
                    "That wait is the adapter's, not the line's or ours; no client can take a "
                    "reply before the adapter hands it over, and the upload protocol sends the "
                    "next record only after the ACK of the last. The limit as defined has no "
                    "term for it, so these configurations cannot come within 3 %% of it. "
                    "Read-backs suffer it once a packet: each packet of up to 245 bytes ends in "
                    "a piece under 62 bytes that waits for the timer, and the next packet comes "
                    "only after the client's continue acknowledgement." % (
                        ", ".join("%.1f" % x for x in run.transfer_burst_excess),
                        bare_text(run.transfer_burst_excess, run.transfer_burst_bare, "%.1f")))
    if run.transfer_pairs:
        items = []
        for p in run.transfer_pairs:
            if p["ours"] <= 0:
                text = "ours %s below the limit, the bare client %s %s" % (
                    seconds_text(-p["ours"], p["per"]), seconds_text(abs(p["bare"]), p["per"]),
                    "below" if p["bare"] <= 0 else "above")
            else:
                rest = p["ours"] - p["bare"]
                text = "ours %s above the limit, the bare client %s; ours %s %s than the bare " \
                       "client" % (seconds_text(p["ours"], p["per"]),
                                   seconds_text(p["bare"], p["per"],
                                                pct(p["bare"], p["ours"]) + " of ours"),
                                   seconds_text(abs(rest), p["per"]),
                                   "more" if rest >= 0 else "less")
            items.append("- %s, %s: %s%s" % (p["kind"], p["where"], text,
                                             " (the bare run failed)" if p["failed"] else ""))
        above = [p for p in run.transfer_pairs if p["ours"] > 0 and not p["failed"]]
        total = ""
        if above:
            ours_sum = sum(p["ours"] for p in above)
            bare_sum = sum(p["bare"] for p in above)
            total = " Over the %d configurations where ours is above the limit, ours spends " \
                    "%s s above it in all and the bare client %s s, %s of ours." % (
                        len(above), fmt(ours_sum), fmt(bare_sum), pct(bare_sum, ours_sum))
        run.note(S, "The bare client (bench/transfer/bare_client.cpp) puts the very frames of "
                    "ours, built before its clock starts, on the same paced device of the same "
                    "register, and does nothing but write, poll and read until an answer is "
                    "whole, plus the continue acknowledgements of a read-back; afterwards it "
                    "checks that every upload answer was an ACK, that the register holds the "
                    "goods it sent (its read-back compares every record, and the link's delete "
                    "finds exactly that many) and that every read-back packet came whole. What "
                    "it spends above the limit no client avoids on that line; what ours spends "
                    "beyond it is ours. Each figure is one run on a shared machine, the two "
                    "clients one after the other (ours first).%s In this run:\n\n" % total
                 + "\n".join(items))


def bare_text(ours, bare, form):
    """"; the bare client …" for the notes, when every configuration has its bare figure."""
    if not ours or any(b is None for b in bare):
        return ""
    return "; the bare client, with the same frames on the same line and nothing but write, " \
           "poll and read: %s ms (%s of ours)" % (
               ", ".join(form % b for b in bare), ", ".join(pct(b, o) for o, b in zip(ours, bare)))


def seconds_text(s, per, extra=""):
    """Seconds above (or below) the limit, with the share of one exchange for uploads."""
    inner = []
    if per > 1:
        inner.append("%.2f ms an exchange" % (s / per * 1e3))
    if extra:
        inner.append(extra)
    return "%s s%s" % (fmt(s), " (%s)" % "; ".join(inner) if inner else "")


# --- the link's own overhead ---------------------------------------------------

class SimProcess:
    """A k720-sim of the given type on its own pseudo-terminal."""

    def __init__(self, run, model, extra=()):
        self.p = subprocess.Popen([run.exe("k720-sim"), "--model", str(model)] + list(extra),
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.device = self.p.stdout.readline().decode().strip()
        if not self.device.startswith("/dev/"):
            self.stop()
            raise RuntimeError("k720-sim gave no device")

    def stop(self):
        self.p.terminate()
        try:
            self.p.wait(5)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()


def section_link(run):
    S = "link"
    reps = max(3, run.args.reps // 2)
    py = os.path.join(BENCH, "link", "py_client.py")
    for model in (7, 8):
        sim = SimProcess(run, model)
        try:
            env = dict(os.environ, K720_BENCH_DEVICE=sim.device)
            keys = ("round_trip_us", "client_cpu_us", "client_user_us", "client_sys_us")
            ours = {}  # benchmark -> counter -> list
            ref = {k: [] for k in ("round_trip_us", "cpu_us", "user_us", "sys_us")}
            for _ in range(reps):
                r = gbench(run, "link_bench",
                           "(RoundTrip|LinkExchange|RawFloor)/%d(/0)?(/real_time)?$" % model,
                           ["--benchmark_min_time=1"], env=env)
                for name, b in r.items():
                    key = name.split("/")[0].replace("BM_", "")
                    d = ours.setdefault(key, {k: [] for k in keys})
                    for k in keys:
                        d[k].append(b[k])
                _, _, out = timed([sys.executable, py, sim.device, "--seconds", "1"],
                                  stdout=subprocess.PIPE)
                j = json.loads(out.decode())
                for k in ref:
                    ref[k].append(j[k])
        finally:
            sim.stop()
        m = {b: {k: median(v) for k, v in d.items()} for b, d in ours.items()}
        p = {k: median(v) for k, v in ref.items()}
        rt, cpu = m["RoundTrip"]["round_trip_us"], m["RoundTrip"]["client_cpu_us"]
        cmd = ("k720-sim --model %d &  K720_BENCH_DEVICE=/dev/pts/N build/bin/link_bench "
               "--benchmark_filter='RoundTrip/%d'  vs  python3 bench/link/py_client.py /dev/pts/N"
               % (model, model))
        split = "user %.1f + system %.1f µs vs user %.1f + system %.1f µs" % (
            m["RoundTrip"]["client_user_us"], m["RoundTrip"]["client_sys_us"], p["user_us"],
            p["sys_us"])
        run.add(S, "type %d: round trip of get_date_time; (ExecCmd)" % model, rt, "µs",
                "minimal Python client", p["round_trip_us"], "≤ 1 ×", rt <= p["round_trip_us"],
                cmd, note="%.0f vs %.0f exchanges a second" % (1e6 / rt, 1e6 / p["round_trip_us"]))
        run.add(S, "type %d: client CPU an exchange (ExecCmd)" % model, cpu, "µs",
                "minimal Python client", p["cpu_us"], "< 20 µs", cpu < 20, cmd, note=split)
        f, lk = m["RawFloor"], m["LinkExchange"]
        run.note(S, "Type %d: of the client's %.1f µs of CPU an exchange, %.1f µs are user time "
                    "(our code: ExecCmd, the frame, the scan of the reply, the reply text) and "
                    "%.1f µs system time: the pty's write, the wake-up of the register and the "
                    "sleep in poll until its reply, which the bare write/poll/read loop pays too "
                    "(%.1f µs system time, %.1f µs in all). %s" % (
                        model, cpu, m["RoundTrip"]["client_user_us"],
                        m["RoundTrip"]["client_sys_us"], f["client_sys_us"],
                        f["client_cpu_us"],
                        "In this run the floor alone was above the target of 20 µs: no client "
                        "making these calls could meet it here." if f["client_cpu_us"] >= 20 else
                        ("In this run the floor was below 20 µs; ours is %.1f µs above it in all "
                         "(how the kernel splits that into user and system time is not exact at "
                         "this scale), mostly the read that drops waiting bytes before each "
                         "command (a fourth system call, which the floor does not make): it keeps "
                         "a late byte of an old reply from being taken for the new one."
                         % (cpu - f["client_cpu_us"]) if cpu > f["client_cpu_us"] else
                         "In this run the floor was below 20 µs, and ours no more than it.")))
        run.add(S, "type %d: client CPU, the link alone (BuildFrame + Exchange)" % model,
                lk["client_cpu_us"], "µs", "bare write/poll/read in C++", f["client_cpu_us"], "",
                None, "same device: build/bin/link_bench --benchmark_filter='(LinkExchange|RawFloor)/%d'"
                % model,
                note="user %.1f + system %.1f µs vs user %.1f + system %.1f µs; round trips %.0f vs "
                     "%.0f µs" % (lk["client_user_us"], lk["client_sys_us"], f["client_user_us"],
                                  f["client_sys_us"], lk["round_trip_us"], f["round_trip_us"]))


    # Our code alone: the same exchange against a port in memory.
    inmem = []
    for _ in range(reps):
        r = gbench(run, "link_bench", "ExecCmdInMemory$", ["--benchmark_min_time=0.5"])
        inmem += [b["real_time"] / 1e3 if b.get("time_unit") == "ns" else b["real_time"]
                  for b in r.values()]
    run.add(S, "type 7: ExecCmd on a port in memory (our code alone, no system call)",
            median(inmem), "µs", "", None, "", None,
            "build/bin/link_bench --benchmark_filter='ExecCmdInMemory'")
    run.note(S, "Our own code for an exchange, run against a port in memory that answers at once, "
                "takes %.2f µs (the row above); the rest of the user time in the runs over the "
                "pty is the same code after each sleep in poll (most likely meeting its memory "
                "gone cold in the caches) and the calls into the kernel." % median(inmem))


# --- the goods table --------------------------------------------------------

GOODS = 100000
WORDS = ["Хліб", "молоко", "Сир", "ґречка", "Цукор", "кава", "Чай", "олія", "Сіль", "яблука",
         "Їжак", "єнот", "Bread", "milk", "Борошно", "Печиво"]
COLUMNS = ["X", "Code", "Dep", "Price", "Barcode", "Name", "Qty", "Tax", "Div", "Sldsbl",
           "Recntdsbl", "Snglsl", "ChQty"]
TYPES = {"X": "INTEGER", "Code": "INTEGER", "Dep": "INTEGER", "Price": "REAL",
         "Barcode": "INTEGER", "Name": "TEXT", "Qty": "REAL", "Tax": "INTEGER", "Div": "INTEGER",
         "Sldsbl": "INTEGER", "Recntdsbl": "INTEGER", "Snglsl": "INTEGER", "ChQty": "REAL"}
CSV_ORDER = ["Code", "Name", "Price", "Dep", "Tax", "Qty", "Div", "Barcode", "Recntdsbl",
             "Sldsbl", "Snglsl", "ChQty"]
COMPOUND = "Code > 1000 and Qty < 10 and (Tax = 2 or Dep >= 30) and not Div or Price / 2 > 450"
COMPOUND_SQL = ('"Code" > 1000 AND "Qty" < 10 AND ("Tax" = 2 OR "Dep" >= 30) AND NOT "Div" '
                'OR "Price" / 2.0 > 450')


def goods_csv(path, n=GOODS):
    """A shop's goods as the CSV import takes them (cp1251, CR LF, no header):
    codes not in file order, names of Ukrainian words, every field set."""
    rng = random.Random(42)
    lines = []
    for i in range(1, n + 1):
        code = (i * 7919) % 999983
        name = "%s %s %d" % (rng.choice(WORDS), rng.choice(WORDS).lower(), rng.randrange(1000))
        lines.append("%d;%s;%.2f;%d;%d;%.3f;%d;%d;0;0;0;0;\r\n" % (
            code, name, rng.randrange(100000) / 100.0, 1 + rng.randrange(64), rng.randrange(7),
            rng.randrange(100000) / 1000.0, rng.randrange(2), 4820000000000 + i))
    with open(path, "wb") as f:
        f.write("".join(lines).encode("cp1251"))


def ref_table_sql(name="goods"):
    # The same columns, in the CSV's order, the trailing ";" filling X.
    cols = CSV_ORDER + ["X"]
    return "CREATE TABLE %s(%s);" % (name, ", ".join('"%s" %s' % (c, TYPES[c]) for c in cols))


class GoodsFiles:
    """The folders of the goods section: the CSV, our table made from it (the
    fixture of every later figure), the reference's table."""

    def __init__(self, run):
        self.dir = os.path.join(run.work, "goods")
        os.makedirs(self.dir, exist_ok=True)
        self.csv = os.path.join(self.dir, "goods.csv")
        self.table_dir = os.path.join(self.dir, "table")  # goods.cds of 100 000
        self.import_dir = os.path.join(self.dir, "import")  # fresh for each import
        self.ref_db = os.path.join(self.dir, "ref.db")
        self.empty = os.path.join(run.bin, "EmptyDB", "goods.cds")
        for d in (self.table_dir, self.import_dir):
            os.makedirs(d, exist_ok=True)

    def fresh_import_dir(self):
        for name in ("goods.cds", "goodstmp.cds", "goods.cds-journal"):
            p = os.path.join(self.import_dir, name)
            if os.path.exists(p):
                os.remove(p)
        shutil.copyfile(self.empty, os.path.join(self.import_dir, "goods.cds"))

    def fresh_ref_db(self, sql):
        for p in (self.ref_db, self.ref_db + "-journal"):
            if os.path.exists(p):
                os.remove(p)
        subprocess.run(["sqlite3", self.ref_db, sql], check=True)

    @property
    def table(self):
        return os.path.join(self.table_dir, "goods.cds")


def section_goods(run):
    reps = run.args.reps
    g = GoodsFiles(run)
    goods_csv(g.csv)
    cli = run.exe("k720-cli")
    S = "goods"

    # CSV import: ours into an empty goods.cds, the shell's .import into an
    # empty table of the same columns; both in one transaction, synchronous.
    ours = [cli, "--workdir", g.import_dir, "goods", "import", g.csv]
    ref = ["sqlite3", g.ref_db, ".mode csv", ".separator ;", ".import %s goods" % g.csv]
    toggle = [0]

    def setup():
        # Alternates with the order side_by_side runs them in.
        if toggle[0] % 2 == 0:
            g.fresh_import_dir()
        else:
            g.fresh_ref_db(ref_table_sql())
        toggle[0] += 1

    w_a, c_a, w_b, c_b = side_by_side(ours, ref, reps, setup=setup)
    run.add(S, "CSV import, 100 000 goods (k720-cli goods import)", w_a, "ms",
            "sqlite3 .import", w_b, "≤ 0.8 ×", w_a / w_b <= 0.8,
            command_line(["k720-cli", "--workdir", "DIR", "goods", "import", "goods.csv"]) +
            "  vs  " + command_line(["sqlite3", "ref.db", ".mode csv", ".separator ;",
                                     ".import goods.csv goods"]),
            note="CPU %.0f ms vs %.0f ms" % (c_a, c_b))
    shutil.copyfile(os.path.join(g.import_dir, "goods.cds"), g.table)
    run.goods_files = g

    # Open, compound filter, sort by name: the table's own steps in process
    # (goods_bench on this very file), against the sqlite3 shell running the
    # statements the table runs for them (its .timer, so no process start).
    where = subprocess.run([run.exe("goods_filter_sql"), COMPOUND], check=True,
                           stdout=subprocess.PIPE).stdout.decode().strip()
    coll = os.path.join(run.bin, "k720_collation")
    shell_sql = {
        "Open": ['PRAGMA quick_check(1);', 'SELECT count(*) FROM goods;',
                 'SELECT rowid FROM goods ORDER BY "Code" ASC, rowid;'],
        "FilterCompound": ['SELECT rowid FROM goods WHERE %s ORDER BY "Code" ASC, rowid;' % where],
        "SortByName": ['SELECT rowid FROM goods ORDER BY "Name" COLLATE K720_NOCASE ASC, rowid;'],
    }
    what = {"Open": "open: check, count, list in code order",
            "FilterCompound": "compound filter (%s)" % COMPOUND,
            "SortByName": "sort by name, Ukrainian collation"}
    env = dict(os.environ, K720_BENCH_TABLE=g.table)
    ours = {k: [] for k in shell_sql}
    shell = {k: [] for k in shell_sql}
    check = []  # the shell's quick_check alone
    for _ in range(max(3, reps // 2)):
        r = gbench(run, "goods_bench", "BM_(Open|FilterCompound|SortByName)$", env=env)
        for name, b in r.items():
            ours[name.replace("BM_", "")].append(b["real_time"])
        for key, stmts in shell_sql.items():
            script = ".load %s\n.output /dev/null\n.timer on\n%s\n" % (coll, "\n".join(stmts))
            out = subprocess.run(["sqlite3", "-readonly", g.table], input=script.encode(),
                                 stdout=subprocess.PIPE, check=True).stdout.decode()
            times = [float(x) for x in re.findall(r"Run Time: real ([\d.]+)", out)]
            shell[key].append(sum(times) * 1e3)
            if key == "Open":
                check.append(times[0] * 1e3)
    for key in shell_sql:
        a, b = median(ours[key]), median(shell[key])
        run.add(S, what[key] + ", 100 000 goods", a, "ms", "sqlite3 shell, same statements", b,
                "≤ 1.3 ×", a / b <= 1.3,
                "K720_BENCH_TABLE=goods.cds build/bin/goods_bench --benchmark_filter=BM_%s$  vs  "
                "sqlite3 goods.cds with .timer: %s" % (key, " ".join(shell_sql[key]).replace(
                    where, "…")))

    run.goods_check_ms = median(check)
    run.add(S, "the whole-file check at open alone (PRAGMA quick_check), 100 000 goods",
            run.goods_check_ms, "ms", "", None, "", None,
            "sqlite3 goods.cds with .timer: PRAGMA quick_check(1);",
            note="the sqlite3 shell's time for it; every open of the table runs it (goods build "
                 "and goods list on a thread beside their reading)")
    inproc = []
    for _ in range(max(3, reps // 2)):
        r = gbench(run, "goods_bench", "BM_BuildGoodsBin16384$", env=env)
        inproc += [b["real_time"] for b in r.values()]
    run.goods_build_ms = median(inproc)
    run.add(S, "goods build of 16 384 records in process, the table open (no start, no check)",
            median(inproc), "ms", "", None, "", None,
            "K720_BENCH_TABLE=goods.cds build/bin/goods_bench --benchmark_filter=BM_BuildGoodsBin16384",
            note="with the filter Tax < 7 (every record passes it), so that nothing of one "
                 "build is kept for the next")

    # What any run of the program costs before and after its work.
    starts = [timed([cli, "--version"])[0] * 1e3 for _ in range(max(5, reps))]
    run.goods_start_ms = median(starts)
    run.add(S, "k720-cli start and exit (--version)", run.goods_start_ms, "ms", "", None, "", None,
            "k720-cli --version")

    # goods build and list: the programs as a user runs them, against the
    # shell reading the same rows.
    cols = "rowid, " + ", ".join(COLUMNS)
    cases = [
        ("goods build --type 7 (16 384 of 100 000 goods, code order)",
         ["goods", "build", "--type", "7"],
         "SELECT %s FROM goods ORDER BY Code LIMIT 16384;" % cols),
        ("goods list --filter compound", ["goods", "list", "--filter", COMPOUND],
         "SELECT %s FROM goods WHERE %s ORDER BY Code;" % (cols, where)),
    ]
    for title, argv, sql in cases:
        ours_argv = [cli, "--workdir", g.table_dir] + argv
        ref_argv = ["sqlite3", "-readonly", "-separator", "\t", g.table, sql]
        w_a, c_a, w_b, c_b = side_by_side(ours_argv, ref_argv, reps)
        target = "≤ 1.3 ×" + (", < 50 ms" if "build" in argv else "")
        met = w_a / w_b <= 1.3 and ("build" not in argv or w_a < 50)
        if not met:
            run.note(S, "`%s`: %.0f ms against the shell's %.0f ms. Of it, the program's start "
                        "and exit take %.1f ms (`k720-cli --version`, above), and the run gives "
                        "nothing out before the whole-file check (PRAGMA quick_check: %.0f ms in "
                        "the shell in this run, on a thread beside the reading) has passed, so "
                        "that nothing is made of a damaged table; the shell runs its query "
                        "without that check. Those two alone are %.0f ms. The table's own work, "
                        "in process: the build of 16 384 records %.1f ms (the figure above, "
                        "without start and check). Load average %s at the start of this run." % (
                            " ".join(argv), w_a, w_b, run.goods_start_ms, run.goods_check_ms,
                            run.goods_start_ms + run.goods_check_ms,
                            getattr(run, "goods_build_ms", float("nan")),
                            " / ".join("%.1f" % x for x in os.getloadavg())))
        run.add(S, title, w_a, "ms", "sqlite3 shell, same rows", w_b, target, met,
                command_line(["k720-cli", "--workdir", "DIR"] + argv) + "  vs  " +
                command_line(["sqlite3", "-readonly", "goods.cds", sql.replace(where, "…")]),
                note="CPU %.0f ms vs %.0f ms" % (c_a, c_b))
    return g


# --- goods files against independent programs ---------------------------------

REF_PY = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


def section_formats(run):
    S = "formats"
    reps = max(3, run.args.reps // 2)
    g = getattr(run, "goods_files", None) or section_goods_table_only(run)
    cli = run.exe("k720-cli")
    ref = os.path.join(BENCH, "goods", "ref_formats.py")
    out = os.path.join(g.dir, "out")
    os.makedirs(out, exist_ok=True)
    ref_db = os.path.join(g.dir, "ref-import.db")
    have_openpyxl = subprocess.run([REF_PY, "-c", "import openpyxl"]).returncode == 0
    have_xlrd = subprocess.run([REF_PY, "-c", "import xlrd"]).returncode == 0
    xls_filter = "Code < 600000"  # one .xls sheet holds at most 65 535 records

    def export(ext, extra=()):
        return [cli, "--workdir", g.table_dir, "--yes", "goods", "export",
                os.path.join(out, "goods" + ext)] + list(extra)

    cases = [("XML export, 100 000 goods", export(".xml"),
              [REF_PY, ref, "export-xml", g.table, os.path.join(out, "ref.xml")], "xml.etree",
              None)]
    if have_openpyxl:
        cases.append(("XLSX export, 100 000 goods", export(".xlsx"),
                      [REF_PY, ref, "export-xlsx", g.table, os.path.join(out, "ref.xlsx")],
                      "openpyxl (write-only)", None))
    for title, ours, theirs, ref_name, _ in cases:
        w_a, c_a, w_b, c_b = side_by_side(ours, theirs, reps)
        run.add(S, title, w_a, "ms", ref_name, w_b, "", None,
                command_line(["k720-cli", "--workdir", "DIR", "--yes"] + ours[4:]).replace(out + "/", "") +
                "  vs  " + command_line(["python3", "bench/goods/ref_formats.py"] + theirs[2:3] +
                                        ["goods.cds", os.path.basename(theirs[-1])]),
                note="CPU %.0f ms vs %.0f ms" % (c_a, c_b))
    # The .xls written by the tool, of the records that fit one sheet, against
    # LibreOffice writing the same records (from a CSV of them made here, not
    # timed) as an Excel 97 workbook; its start is in its figure, as ours is.
    soffice = shutil.which("soffice")
    if soffice:
        lo_csv = os.path.join(out, "lo-goods.csv")
        subprocess.run([cli, "--workdir", g.table_dir, "--yes", "goods", "export",
                        os.path.join(out, "lo-goods-cp1251.csv"), "--filter", xls_filter],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(os.path.join(out, "lo-goods-cp1251.csv"), "rb") as f:
            text = f.read().decode("cp1251")
        with open(lo_csv, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        lo_out = os.path.join(out, "lo")
        os.makedirs(lo_out, exist_ok=True)
        profile = "file://" + os.path.join(run.work, "lo-profile")
        theirs = [soffice, "--headless", "-env:UserInstallation=" + profile, "--convert-to",
                  "xls:MS Excel 97", "--infilter=CSV:59,34,76,1", "--outdir", lo_out, lo_csv]
        ours = export(".xls", ["--filter", xls_filter])
        w_a, c_a, w_b, c_b = side_by_side(ours, theirs, reps)
        run.add(S, "XLS export, %s" % xls_filter, w_a, "ms", "LibreOffice (soffice --convert-to)",
                w_b, "", None,
                command_line(["k720-cli", "--workdir", "DIR", "--yes", "goods", "export",
                              "goods.xls", "--filter", xls_filter]) + "  vs  " +
                command_line(["soffice", "--headless", "--convert-to", "xls:MS Excel 97",
                              "--infilter=CSV:59,34,76,1", "goods.csv"]),
                note="CPU %.0f ms vs %.0f ms; LibreOffice's start included" % (c_a, c_b))
    else:
        w, c, _ = timed(export(".xls", ["--filter", xls_filter]))
        run.note(S, "The .xls export (records with %s, %d ms) has no reference: LibreOffice "
                    "(soffice), the program that would write the same file, is not installed on "
                    "this machine, and no packaged Python library writes .xls." % (
                        xls_filter, w * 1e3))

    # Imports replace the table of a fresh folder; the references fill a fresh
    # SQLite table of the same columns.
    imports = [("XML import, 100 000 goods", "goods.xml", "import-xml", "xml.etree", True)]
    if have_openpyxl:
        imports.append(("XLSX import, 100 000 goods", "goods.xlsx", "import-xlsx",
                        "openpyxl (read-only)", True))
    if have_xlrd:
        imports.append(("XLS import, %s" % xls_filter, "goods.xls", "import-xls", "xlrd", True))
    for title, name, verb, ref_name, _ in imports:
        src = os.path.join(out, name)
        ours = [cli, "--workdir", g.import_dir, "--yes", "goods", "import", src]
        theirs = [REF_PY, ref, verb, src, ref_db]
        w_a, c_a, w_b, c_b = side_by_side(ours, theirs, reps, setup=g.fresh_import_dir)
        run.add(S, title, w_a, "ms", ref_name, w_b, "", None,
                command_line(["k720-cli", "--workdir", "DIR", "--yes", "goods", "import", name]) +
                "  vs  " + command_line(["python3", "bench/goods/ref_formats.py", verb, name,
                                         "ref.db"]),
                note="CPU %.0f ms vs %.0f ms" % (c_a, c_b))


def section_goods_table_only(run):
    g = GoodsFiles(run)
    goods_csv(g.csv)
    g.fresh_import_dir()
    subprocess.run([run.exe("k720-cli"), "--workdir", g.import_dir, "goods", "import", g.csv],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shutil.copyfile(os.path.join(g.import_dir, "goods.cds"), g.table)
    run.goods_files = g
    return g


# --- report decoders -----------------------------------------------------------

def journal_file(path, records=100000):
    """ej.bin as a register sends it: the flags byte (names and barcodes), then
    receipts of an opening, sales, a payment and a closing, now and then a
    comment or a cashier record, 100 000 records in all."""
    import struct
    rng = random.Random(7)
    out = bytearray([0x60])
    n = 0
    receipt = 1
    date = (25 - 1) + 31 * (11 - 1) + 372 * 26
    names = [("%s %d" % (w, k)).encode("cp1251") for w in WORDS for k in range(40)]

    def rec(kind, payload, status=0):
        nonlocal n
        out.extend(bytes([status, kind]))
        out.extend(payload)
        n += 1

    while n < records:
        rec(0xFA, struct.pack("<H", receipt))
        for _ in range(rng.randrange(1, 6)):
            qty = rng.randrange(1, 10000)
            price = rng.randrange(100, 1 << 24)
            name = rng.choice(names)[:48].ljust(48, b" ")
            rec(0xFC, struct.pack("<HiB", receipt, qty * 1000, rng.randrange(6)) +
                price.to_bytes(3, "little") + struct.pack("<BiB", rng.randrange(64),
                                                          rng.randrange(1 << 30), 0) +
                struct.pack("<q", 4820000000000 + rng.randrange(100000)) + name)
        rec(0xF6, struct.pack("<HB", receipt, rng.randrange(4)) +
            rng.randrange(1 << 32).to_bytes(5, "little"))
        if rng.randrange(20) == 0:
            rec(0xF2, struct.pack("<HB", receipt, 1) + "Дякуємо за покупку".encode("cp1251")
                .ljust(28, b" ") + b"\0")
        if rng.randrange(50) == 0:
            rec(0xFD, struct.pack("<HHHH", receipt, rng.randrange(1, 33), date, 1200))
        rec(0xF8, struct.pack("<HHHHi", receipt, 1, date, rng.randrange(1 << 15), receipt) +
            rng.randrange(1 << 32).to_bytes(5, "little") + b"\0")
        receipt += 1
    with open(path, "wb") as f:
        f.write(out)


def x3_file(path, goods=16384):
    """x3.bin with names and barcodes: a record a goods code, in code order."""
    import struct
    rng = random.Random(3)
    out = bytearray([0x03])
    for i in range(goods):
        code = 1 + i * 61
        name = ("%s %d" % (rng.choice(WORDS), code)).encode("cp1251")[:48].ljust(48, b" ")
        out.extend(struct.pack("<ii", code, rng.randrange(1, 10000000)) + name +
                   struct.pack("<q", 4820000000000 + code))
        for _ in range(2):
            out.extend(struct.pack("<iqqq", rng.randrange(1 << 30), rng.randrange(1 << 20),
                                   rng.randrange(1 << 20), rng.randrange(1 << 40)))
    with open(path, "wb") as f:
        f.write(out)


def fm_file(path, records=2560, size=312):
    """FMTbl.bin: the daily reports' records of fiscal memory, back to back."""
    rng = random.Random(5)
    with open(path, "wb") as f:
        f.write(bytes(rng.randrange(256) for _ in range(records * size)))


def section_reports(run):
    S = "reports"
    reps = max(5, run.args.reps)
    d = os.path.join(run.work, "reports")
    os.makedirs(d, exist_ok=True)
    files = [("journal listing, 100 000 records", os.path.join(d, "ej.bin"), 6, journal_file,
              50.0),
             ("X3 report, 16 384 goods with names and barcodes", os.path.join(d, "x3.bin"), 6,
              x3_file, None),
             ("fiscal-memory daily reports, 2 560 records", os.path.join(d, "FMTbl3.bin"), 10,
              fm_file, None)]
    for title, path, model, make, target in files:
        make(path)
        size = os.path.getsize(path)
        argv = [run.exe("k720-cli"), "--workdir", d, "report", "--type", str(model), path]
        walls, cpus = [], []
        for i in range(reps + 1):
            w, c, _ = timed(argv)
            if i:
                walls.append(w)
                cpus.append(c)
        w = median(walls)
        mbs = size / w / 1e6
        run.add(S, title, mbs, "MB/s", "", None, "≥ %g MB/s" % target if target else "",
                mbs >= target if target else None,
                command_line(["k720-cli", "report", "--type", str(model), os.path.basename(path)]),
                note="%.2f MB in %.0f ms (CPU %.0f ms), the program's start included" % (
                    size / 1e6, w * 1e3, median(cpus) * 1e3))


# --- the window ----------------------------------------------------------------

INI = """[Ecr]
Model=ORBI-K53.01   5301-2

[Options]
Port=1
ibaudrate=16
iparity=0
ibytesize=3
istopbits=0
Hw=F
Sw=F
Dtr=T
Rts=T
DataPath=%s/
Msg=off
"""


def first_paint(run, argv, env):
    """Milliseconds from starting the program to the end of its first paint."""
    env = dict(env, QT_QPA_PLATFORM="offscreen")
    env["K720_BENCH_FIRST_PAINT"] = str(time.monotonic_ns())
    p = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                       timeout=60)
    m = re.search(r"first paint ([\d.]+) ms", p.stdout.decode())
    if not m:
        raise RuntimeError("%s painted nothing (exit %d)" % (" ".join(argv), p.returncode))
    return float(m.group(1))


def section_window(run):
    S = "window"
    reps = max(5, run.args.reps)
    d = os.path.join(run.work, "window")
    os.makedirs(os.path.join(d, "data"), exist_ok=True)
    ini = os.path.join(d, "k720.ini")
    with open(ini, "w") as f:
        f.write(INI % os.path.join(d, "data"))
    k720 = run.exe("k720")
    env = dict(os.environ, K720_CONFIG=ini)
    plain, demo = [], []
    first_paint(run, [k720], env)  # the libraries into the page cache
    for _ in range(reps):
        plain.append(first_paint(run, [k720], env))
        demo.append(first_paint(run, [k720, "--demo", "10"], dict(os.environ)))
    a, b = median(plain), median(demo)
    run.add(S, "start to the first painted window (configuration of a type 10 register)", a, "ms",
            "", None, "< 150 ms", a < 150,
            "K720_CONFIG=k720.ini QT_QPA_PLATFORM=offscreen K720_BENCH_FIRST_PAINT=$(date +%s%N "
            "as CLOCK_MONOTONIC ns) build/bin/k720",
            note="runs: " + ", ".join("%.0f" % x for x in sorted(plain)))
    run.add(S, "start to the first painted window, k720 --demo 10", b, "ms", "", None,
            "< 150 ms", b < 150, "QT_QPA_PLATFORM=offscreen K720_BENCH_FIRST_PAINT=… "
            "build/bin/k720 --demo 10", note="runs: " + ", ".join("%.0f" % x for x in sorted(demo)))

    # The goods grid over 100 000 goods: rows read a step against rows shown.
    g = getattr(run, "goods_files", None) or section_goods_table_only(run)
    env = dict(os.environ, K720_BENCH_TABLE=g.table, QT_QPA_PLATFORM="offscreen")
    r = gbench(run, "goods_grid_bench", ".", env=env)
    titles = {"BM_PageDown": "goods grid, 100 000 goods: a page down",
              "BM_RowDown": "goods grid, 100 000 goods: three rows down (wheel)",
              "BM_Jump": "goods grid, 100 000 goods: thumb dragged anywhere",
              "BM_PageDownWhileUploading": "goods grid: a page down while an upload runs"}
    for name, b in r.items():
        key = name.split("/")[0]
        extra = ""
        if key == "BM_PageDownWhileUploading":
            extra = "; %d of %d steps while 1 024 goods went up to a paced type 7 register" % (
                b["steps_while_uploading"], b["iterations"])
        run.add(S, titles.get(key, key), b["ms_a_step"], "ms a step", "", None, "", None,
                "K720_BENCH_TABLE=goods.cds build/bin/goods_grid_bench --benchmark_filter=%s"
                % key,
                note="%.1f rows read a step, %d rows shown%s" % (
                    b["rows_read_a_step"], b["rows_shown"], extra))


SECTIONS = ["transfer", "link", "goods", "formats", "reports", "window"]


# --- the report ------------------------------------------------------------------

TITLES = {
    "transfer": "Link against the line's limit",
    "link": "Link overhead (types 7 and 8)",
    "goods": "Goods table at 100 000 records",
    "formats": "Goods files against independent programs",
    "reports": "Report decoders (k720-cli report)",
    "window": "Window",
}

METHOD = {
    "transfer": (
        "build/bin/transfer_bench (the virtual register's transfer driver) sends goods up with the "
        "window's packet-list send and reads them back with the range read, through the link's "
        "transfer code over a pty to an in-process `k720-sim` with `--line-rate` (both directions "
        "paced at 10 bits a byte), with and without `--burst 62:16` (a USB adapter's 62-byte "
        "pieces or 16 ms). Every record read back is compared. The reference is the line's "
        "limit: the bytes both sides put on the wire (frames, packets, continue "
        "acknowledgements) × 10 bits ÷ baud, plus 50 ms after each command frame on types 1–6 "
        "and 9–11. One run a configuration (they take seconds to minutes). After ours, a bare "
        "client (bench/transfer/bare_client.cpp) does the same upload and read-back on the same "
        "paced device with the same frames and nothing but write, poll and read; its rows show "
        "what any client pays on that line."),
    "link": (
        "`get_date_time;` (one frame out, one ACK packet back) against one `k720-sim` process on "
        "an unpaced pty; our client (build/bin/link_bench, through ExecCmd and the link) and the "
        "reference (bench/link/py_client.py: plain termios, python3 standard library, the same "
        "frame and the same formatting of the reply) take turns on the same device, 1 s each, "
        "medians of the turns. Client CPU is the client's own thread (user and system time as "
        "the kernel splits it); the register runs in its own process. The bare floor is a C++ "
        "loop of write, poll and read with nothing else."),
    "goods": (
        "A CSV of 100 000 goods (Ukrainian names, codes out of order) made by the driver. The CSV "
        "import runs `k720-cli goods import` into an empty goods.cds, against the sqlite3 "
        "shell's `.import` of the same file into an empty table of the same columns; both commit "
        "once with synchronous writes. Its result is the table of every later figure. Open, "
        "filter and sort are the table's own steps in process (build/bin/goods_bench on that "
        "file) against the sqlite3 shell running the statements the table runs for them, timed "
        "by the shell's `.timer` (so without its start); the shell loads the table's collation "
        "(build/bin/k720_collation.so) and gets the filter's condition with its values "
        "(build/bin/goods_filter_sql). `goods build` and `goods list` are whole runs of the "
        "programs against the shell reading the same rows. Process pairs run one after the "
        "other; medians, after one round that warms the page cache."),
    "formats": (
        "Whole runs of `k720-cli goods export/import` against bench/goods/ref_formats.py doing the "
        "same with Python's xml.etree, openpyxl (its fast write-only and read-only modes) and "
        "xlrd, on the 100 000 goods of the goods section (an .xls sheet holds at most 65 535 "
        "records, so the .xls import takes the records with Code < 600000). Imports replace the "
        "table of a fresh folder; the references fill a fresh SQLite table of the same columns in "
        "one transaction. Medians; no target was set for these."),
    "reports": (
        "Files made by the driver as a register sends them: ej.bin of 100 000 journal records "
        "(receipts of an opening, sales with names and barcodes, a payment and a closing), "
        "x3.bin of 16 384 goods with names and barcodes, FMTbl3.bin of 2 560 daily records of "
        "312 bytes. The figure is the file's size over the wall time of the whole "
        "`k720-cli report` run, start included, output to /dev/null."),
    "window": (
        "The window on the offscreen platform: `K720_BENCH_FIRST_PAINT` makes k720 print the "
        "time from the moment the driver started it to the end of the main window's first paint "
        "and leave. The goods grid (build/bin/goods_grid_bench) is the page's grid and model over "
        "the 100 000 goods at the size of a 1024 × 700 window; a step moves the view and paints "
        "it at once; the model counts the rows it read from the table."),
}


CHANGES = """## What was changed for these figures

- Link (types 7–8): a read of whatever is in returns after the read that brought bytes
  instead of asking the empty buffer once more; after a frame went out, the next read waits
  for the answer first instead of reading an empty buffer; the interpreter finds a command by
  comparing lengths before names; two-digit date and time fields are written without printf.
- Goods CSV import: lines and fields are scanned in place and the field strings reused, the
  file is converted a line at a time into memory sized for it, names are not cut twice, and
  rows go into the table 32 to a statement (GoodsTable::InsertMany) instead of one.
- Goods list order: the table sorts the active list itself (values and ids read in one scan,
  names by their collation keys) instead of SQLite's sorter; the order is the same as the
  statements' (a test compares them for every field, both ways).
- Goods exports (XML, HTML, workbooks, clipboard) read their rows in one read transaction
  instead of one transaction a row.
- Report listings: k720-cli report writes the listing in one piece, the grid's CSV lines are
  appended in place, grid rows are sized once, and numbers, money and hex are written without
  printf; a journal's rows go straight into the listing as they are decoded, without the grid
  and the list of lines in between (a test compares them with the grid's rows).
- Link: what waits on the port before a command is dropped by one non-blocking read instead of
  a count (FIONREAD) and a flush (TCFLSH): one call when nothing waits, as before every command.
- Virtual register (`--line-rate`): an answer goes on the line from the moment its frame was
  through, not from the moment the register's thread woke up for it, so the register's own
  timer slack no longer adds to the line's time (it is never earlier than the line).
- `goods build`: one scan takes the ids and codes of the records (SQLite hands them to an
  aggregate SQL function of the connection, `k720_keys`, instead of a row at a time through
  step); only the first MaxGoods places of the order are picked out (nth_element) and sorted,
  instead of all 100 000; their rows are read in one scan in the file's order, a SQL function
  (`k720_wanted`) picking them by rowid so that no other row is decoded. On a table of 50 000
  rowids and more both scans run in up to four slices of rowids side by side, each on a
  read-only connection of its own that maps the file (fresh page-cache memory taken by several
  threads at once costs them more than the reading), under the read lock of the table's own
  connection, so that no writer commits in between, and each checked to be on the file the
  table has open; a file another program cuts short under them fails the read with the reason
  instead of ending the program. Each slice writes its keys into one buffer from the place of
  its first rowid on (nothing grows while they read, nothing is merged after), and the records
  and their bytes are made on those threads. Prices and quantities are read straight from
  their doubles (the same answer as their plain text; a test compares the two for
  some 60 000 values). The count at open ("записів в базі") is taken by a reader that maps the
  file instead of copying every page into the table's cache first. Goods.bin and bstr.bin are
  written at once. The whole-file check's own connection keeps a small cache. No index is added
  to the table: a build only reads the file.
- `goods build` and `goods list` check the whole file (PRAGMA quick_check) on a thread beside
  their reading instead of before it, and give nothing out before its verdict; the refusal of a
  damaged table is kept (tests with damage only the check finds).
- Whole-file reads reserve the file's size first.
- `K720_BENCH_FIRST_PAINT` (k720): prints the time to the first paint and leaves, for the bench.
"""

NOT_MEASURED = """## Not measured

- The window figure under an upload runs the work the goods page's upload starts — the link's
  packet-list send on a worker against a paced virtual register — while the goods grid pages
  and paints; it does not press the page's button.
"""


def machine_text():
    cpu = ""
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return "%s, %d logical CPUs, Linux %s" % (cpu or platform.processor(), os.cpu_count(),
                                              platform.release())


def load_text():
    try:
        return "%.1f / %.1f / %.1f" % os.getloadavg()
    except OSError:
        return "?"


def cell(v):
    return fmt(v) if v is not None else ""


def write_report(run, path, started_load, seconds, argv):
    out = []
    w = out.append
    w("# Performance")
    w("")
    w("Written by `./run bench%s` (bench/run_bench.py) on %s UTC; every figure below comes from "
      "that run. Machine: %s. The machine is shared with other builds and tests: load average "
      "(1, 5, 15 min) %s at the start, %s at the end, so figures move by tens of per cent "
      "from run to run; each is a median, and each reference was measured in the same run, "
      "in turn with ours." % (
          " --long" if run.args.long else "",
          datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), machine_text(), started_load,
          load_text()))
    w("")
    w("The run took %.0f s (%s)." % (seconds, ", ".join(
        "%s %.0f s" % (k, v) for k, v in run.section_seconds.items())))
    w("")
    w("Reproduce everything with `./run bench` (`./run bench --long` adds the full-size "
      "transfers), one section with `python3 bench/run_bench.py --only SECTION --out FILE`; "
      "each table names the program behind each figure. Paths are relative to the build "
      "tree's `bin/` for our programs (`build/bin/…`).")
    w("")
    missed = [f for f in run.figures if f.met is False]
    met = [f for f in run.figures if f.met is True]
    w("Targets: %d met, %d missed%s." % (len(met), len(missed), (": " + "; ".join(
        "%s (%s %s, target %s)" % (f.what, fmt(f.value), f.unit, f.target) for f in missed))
        if missed else ""))
    w("")
    for section in SECTIONS:
        figs = [f for f in run.figures if f.section == section]
        if not figs and section not in run.notes:
            continue
        w("## " + TITLES.get(section, section))
        w("")
        w(METHOD.get(section, ""))
        w("")
        if figs:
            w("| what | figure | reference | reference's figure | ratio | target | met |")
            w("| --- | ---: | --- | ---: | ---: | --- | --- |")
            for f in figs:
                w("| %s | %s %s | %s | %s | %s | %s | %s |" % (
                    f.what, cell(f.value), f.unit, f.ref_name,
                    (cell(f.ref_value) + " " + f.unit) if f.ref_value is not None else "",
                    ("%.2f" % f.ratio) if f.ratio is not None else "", f.target,
                    {True: "yes", False: "**no**", None: ""}[f.met]))
            w("")
            w("Details and commands:")
            w("")
            for f in figs:
                w("- %s%s — `%s`" % (f.what, (": " + f.note) if f.note else "", f.command))
            w("")
        for n in run.notes.get(section, []):
            w(n)
            w("")
    w(CHANGES)
    w(NOT_MEASURED)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(out))
    log("wrote %s" % path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--long", action="store_true", help="add the full-size transfers")
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "performance.md"))
    ap.add_argument("--only", default="", help="comma-separated sections")
    ap.add_argument("--reps", type=int, default=7, help="runs of each side-by-side figure")
    args = ap.parse_args()
    run = Run(args)
    only = [s for s in args.only.split(",") if s] or SECTIONS
    unknown = [s for s in only if s not in SECTIONS]
    if unknown:
        ap.error("unknown section %s (sections: %s)" % (", ".join(unknown), ", ".join(SECTIONS)))
    started_load = load_text()
    t_start = time.monotonic()
    try:
        for name in SECTIONS:
            if name not in only:
                continue
            log("== %s" % name)
            t0 = time.monotonic()
            globals()["section_" + name](run)
            run.section_seconds[name] = time.monotonic() - t0
    finally:
        shutil.rmtree(run.work, ignore_errors=True)
    write_report(run, args.out, started_load, time.monotonic() - t_start, sys.argv)


if __name__ == "__main__":
    main()
