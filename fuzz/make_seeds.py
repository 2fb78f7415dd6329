#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz harnesses (fuzz/<name>/corpus/seed-*).

    python3 fuzz/make_seeds.py build/bin/k720-cli

The link and register seeds are real conversations: the command lines the
tests use, run by k720-cli against its in-process virtual register with
--trace, and the frames and packets of each taken apart into the harnesses'
input layouts (see the comment at the top of each harness). The report and
goods files come from the virtual register and tests/data; the rest are
written out here. Seeds are small; inputs that found a fault are kept
beside them under names of their own (crash-*, never rewritten here).
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FUZZ = os.path.join(ROOT, "fuzz")

ACK, MORE, SYN, NAK, EOT = 0x06, 0x1D, 0x16, 0x15, 0x04


def crc16_kermit(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc


def frame(data, long_family, head=0x1B):
    f = bytes([head, len(data) & 0xFF]) + (bytes([len(data) >> 8]) if long_family else b"") + data
    c = crc16_kermit(f)
    return f + bytes([c & 0xFF, c >> 8])


def packet(ptype, payload, long_family):
    return frame(b"\0\0" + payload, long_family, head=ptype)


def is_long(model):
    return model >= 7


class Corpus:
    def __init__(self, name):
        self.dir = os.path.join(FUZZ, name, "corpus")
        os.makedirs(self.dir, exist_ok=True)
        for f in os.listdir(self.dir):
            if f.startswith("seed-"):
                os.remove(os.path.join(self.dir, f))
        self.seen = set()

    def add(self, data, label=""):
        if isinstance(data, str):
            data = data.encode("utf-8")
        h = hashlib.sha1(data).hexdigest()[:12]
        if h in self.seen:
            return
        self.seen.add(h)
        label = re.sub(r"[^A-Za-z0-9_]+", "_", label)[:40].strip("_")
        name = "seed-" + (label + "-" if label else "") + h
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)


# --- conversations with the virtual register -------------------------------

def command_names():
    src = open(os.path.join(ROOT, "src/link/interpreter.cpp"), encoding="utf-8").read()
    table = src[src.index("kNames["):src.index("};", src.index("kNames["))]
    return {n.lower() for n in re.findall(r'"([A-Za-z_0-9]+)"', table)}


# Lines the command-line harness skips (they leave the scratch folder or
# rest between frames); no seed is made of them.
SKIPPED = {"set_dir", "reconnect", "print_empty_receipt", "execute_z_report",
           "printer_char_table", "open_port", "port_open", "close_port"}


def test_lines():
    names = command_names()
    lines = set()
    for base, _, files in os.walk(os.path.join(ROOT, "tests")):
        for f in files:
            if not f.endswith((".cpp", ".sh")):
                continue
            text = open(os.path.join(base, f), encoding="utf-8", errors="replace").read()
            for lit in re.findall(r'"((?:[^"\\\n]|\\.)*)"', text):
                if ";" not in lit or "\\" in lit or "/" in lit or ".." in lit:
                    continue
                name = lit.split(";")[0].strip().lower()
                if name in names and name not in SKIPPED:
                    lines.add(lit)
    return sorted(lines)


PREAMBLE = ["open_port;1;115200;", "add_plu;1;0;1;25;4820000000001;Хліб;100;",
            "Cashier_registration;1;0;"]


def converse(cli, model, lines, workdir):
    """The trace events (direction, bytes) of running the lines."""
    run = subprocess.run([cli, "--sim", str(model), "--workdir", workdir, "--trace", "--yes"] +
                         lines, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
    events = []
    for row in run.stderr.decode("ascii", "replace").splitlines():
        m = re.fullmatch(r"\S+ ([<>])((?: [0-9A-F]{2})+)", row.strip())
        if m:
            events.append((m.group(1), bytes(int(h, 16) for h in m.group(2).split())))
    return events


def groups_of(events):
    """The packets after each write of the PC, one group each."""
    groups = []
    for d, b in events:
        if d == ">":
            groups.append([])
        elif groups:
            groups[-1].append(b)
    return groups


def encode_groups(groups, max_groups):
    out = bytearray([min(len(groups), max_groups)])
    for g in groups[:max_groups]:
        pieces = []
        for p in g:
            while len(p) > 255:
                pieces.append(p[:255])
                p = p[255:]
            pieces.append(p)
        pieces = pieces[:8]
        out.append(max(len(pieces), 1) - 1)
        if not pieces:
            out += bytes([0, 0])
        for p in pieces:
            out += bytes([len(p), 0]) + p
    return bytes(out)


def link_seeds(cli):
    execcmd = Corpus("link_execcmd")
    receivers = Corpus("link_receivers")
    frames = Corpus("sim_frames")
    commands = Corpus("sim_commands")
    lines = test_lines()
    with tempfile.TemporaryDirectory() as tmp:
        for model in (1, 3, 7, 8, 10):
            work = os.path.join(tmp, "m%d" % model)
            os.makedirs(work)
            skip = len(converse(cli, model, PREAMBLE, work))
            for line in lines:
                events = converse(cli, model, PREAMBLE + [line], work)[skip:]
                label = "%d_%s" % (model, line.split(";")[0])
                if model in (1, 7, 10):
                    execcmd.add(bytes([model]) + line.encode("cp1251", "replace") + b"\n" +
                                encode_groups(groups_of(events), 8), label)
                sent = [b for d, b in events if d == ">"]
                if not sent:
                    continue
                # The first command frame and the continue acknowledgements after it.
                first = []
                for d, b in events:
                    if d == ">" and b[0] == 0x1B and first:
                        break
                    if d == ">":
                        first.append([])
                    else:
                        first[-1].append(b)
                receivers.add(bytes([model - 1, 0, 2]) + encode_groups(first, 12), label)
                stream = b"".join(sent)
                pieces = bytearray([model])
                for i in range(0, len(stream), 127):
                    piece = stream[i:i + 127]
                    pieces += bytes([len(piece)]) + piece
                frames.add(bytes(pieces), label)
                cmd = bytearray([model])
                head = 3 if is_long(model) else 2
                for b in sent:
                    if b[0] == 0x1B:
                        data = b[head:-2]
                        cmd += bytes([len(data)]) + data
                commands.add(bytes(cmd), label)
    hand_made_receivers(receivers)


def hand_made_receivers(c):
    """Pieces, stray bytes and time-outs the register's conversations lack."""
    for model in (2, 7, 8, 10):
        lf = is_long(model)
        ack = packet(ACK, b"0123456789", lf)
        more = packet(MORE, b"abc", lf)

        def one(groups, flags=2, bounds=b"\0"):
            return bytes([model - 1]) + bounds + bytes([flags]) + encode_groups(groups, 12)

        c.add(one([[packet(SYN, b"", lf), b"\0" + ack]]), "%d_syn_zero" % model)
        c.add(one([[ack[:1], ack[1:3], ack[3:]]]), "%d_split" % model)
        c.add(one([[more], [more], [ack]]), "%d_more" % model)
        c.add(one([[more], [packet(NAK, b"\x05", lf)]]), "%d_more_nak" % model)
        c.add(one([[packet(EOT, b"\x07", lf)]]), "%d_eot" % model)
        c.add(one([[b"\xff\x01garbage" + ack]]), "%d_noise" % model)
        c.add(one([[ack]], flags=6) + one([[ack]])[2:], "%d_old_bytes" % model)
        # The rest of a packet later than the read time-out (delay 200 x 5 ms).
        late = bytes([model - 1, 0, 2, 1, 1, 3, 0]) + ack[:3] + bytes([len(ack) - 3, 200]) + ack[3:]
        c.add(late, "%d_late" % model)
        c.add(one([[more]] * 6 + [[ack]], bounds=bytes([0x80, 2, 3, 16])), "%d_bounds" % model)
        c.add(one([[more], [ack]], flags=3), "%d_transfer" % model)


# --- files ---------------------------------------------------------------

def report_seeds(cli):
    c = Corpus("report_readers")
    kinds = {"ej.bin": 0, "x1.bin": 2, "x2.bin": 3, "x3.bin": 4, "x5.bin": 5, "x6.bin": 6}
    day = PREAMBLE + ["add_plu;2;1;2;10.5;0;Молоко;50;", "Sale_PLU;0;2;1;", "Sale_PLU;0;1;2;",
                      "pay;0;100;"] + ["get_report;%d;" % n for n in range(6)] + \
        ["get_report;3;0;1;2;", "get_ej;", "read_fm_table;3;1;;"]
    with tempfile.TemporaryDirectory() as tmp:
        for model in (1, 2, 5, 7, 10):
            work = os.path.join(tmp, "m%d" % model)
            os.makedirs(work)
            converse(cli, model, day, work)
            for f in sorted(os.listdir(work)):
                data = open(os.path.join(work, f), "rb").read()
                if f in kinds:
                    pick = (model << 4) | kinds[f]
                    c.add(bytes([pick]) + data, "%d_%s" % (model, f))
                    if f == "ej.bin":
                        c.add(bytes([pick | 8]) + data, "%d_%s_test" % (model, f))
                elif f.startswith("FMTbl"):
                    c.add(bytes([(model << 4) | 7]) + data, "%d_%s" % (model, f))
                    c.add(bytes([(model << 4) | 1]) + data, "%d_%s_lines" % (model, f))


def good_rec(code, addinf, dep, price, barcode, name, qty):
    import struct
    n = name.encode("cp1251")[:48]
    return struct.pack("<iBBiq48si", code, addinf, dep, price, barcode, n + b"\0" * (48 - len(n)),
                       qty)


def goods_seeds(cli):
    files = Corpus("goods_files")
    sample = os.path.join(ROOT, "tests/data/goods/sample.csv")
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "Goods.bin")
        subprocess.run([sys.executable, os.path.join(ROOT, "tests/data/goods/encode_goods.py"),
                        sample, out], check=True)
        goods = open(out, "rb").read()
        work = os.path.join(tmp, "w")
        os.makedirs(work)
        converse(cli, 10, PREAMBLE + ["add_plu;2;1;2;10.5;0;Молоко;50;", "get_plus;"], work)
        plu = open(os.path.join(work, "plu.bin"), "rb").read() if \
            os.path.exists(os.path.join(work, "plu.bin")) else b""
    hand = good_rec(7, 0x19, 3, 1999, 4820000000001, "Хліб", 1500) + \
        good_rec(999999, 0x45, 63, 99999999, 0, "x" * 48, -2500)
    for pick in range(6):
        files.add(bytes([pick]) + goods, "%d_sample" % pick)
        files.add(bytes([pick]) + hand, "%d_hand" % pick)
        if plu:
            files.add(bytes([pick]) + plu, "%d_plu" % pick)
    files.add(bytes([3]) + bytes([1, 0, 0, 0, 0, 2, 0, 0, 0, 0x1E]), "3_delete_full")
    files.add(bytes([4]) + bytes([3, 0, 0, 0, 1, 0, 0, 0]), "4_delete_short")
    files.add(bytes([0]) + goods[:100], "0_cut")

    csv = Corpus("goods_csv")
    csv.add(open(sample, "rb").read(), "sample")
    csv.add("\ufeff5;Кава мелена;120,50;2;3;1.5;True;0;False;False;True;0;\r\n", "utf8_bom")
    csv.add(b"1;a\\;b;1;1;1;1;False;0;False;False;False;\n2;;0;1;1;0;False;0;False;False;False;0;",
            "escaped")
    csv.add(b"\r\n;;\r\nx;y;z\r\n3;Name;1e3;1;1;1;False;0;False;False;False;0;\r\n", "bad_value")

    flt = Corpus("goods_filter")
    for text in ["Code > 1000 and Qty< 10", "x=true", "not X", "NOT (Tax >= 2) or Div = false",
                 "Price * 1.2 - 3 <= Qty / 4 + 1", "-Price < -1", "Name = 'Хліб'",
                 "Name <> \"Milk\"", "((Code = 1))", "Sldsbl = Snglsl", "Code = .5",
                 "Name = 'x'' or 1=1 --'", "Code = 1 2", "Name > 5", "Price / 0 > 1",
                 "Barcode >= 4820000000001 and ChQty = 0 or Dep <> 3"]:
        flt.add(text, text.split()[0])


def ini_seeds():
    c = Corpus("ini_file")
    readme = ("[Ecr]\nModel=ORBI-K53.01   5301-2\n\n[Options]\nPort=1\nibaudrate=16\niparity=0\n"
              "ibytesize=3\nistopbits=0\nHw=F\nSw=F\nDtr=T\nRts=T\nDataPath=/home/me/k720/\n"
              "Msg=on\n\n[Ports]\nCOM1=/dev/ttyUSB0\n")
    c.add("Options\nPort\n3\n" + readme, "readme_port")
    c.add("Ports\nCOM2\n/dev/ttyS1\n" + readme.replace("\n", "\r\n"), "crlf_new_key")
    c.add("New\nKey\n value \n" + readme.rstrip("\n"), "new_section")
    c.add("options\nMSG\noff\n\ufeff" + readme, "bom_case")
    c.add("Ecr\nModel\nx\n[Ecr]\nModel=a\n[Ecr]\nModel=b\n; note\n[Options\nPort = 2 \n", "twice")
    c.add("Options\nPort\n1\n", "empty_file")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cli = os.path.abspath(sys.argv[1])
    link_seeds(cli)
    report_seeds(cli)
    goods_seeds(cli)
    ini_seeds()


if __name__ == "__main__":
    main()
