#!/usr/bin/env python3
"""Lists the string tables' texts for lupdate.

The window's texts and those that the layers below it show live in string
tables (see TABLES). Every literal there that holds a Cyrillic letter is a text
to translate; this writes them as QT_TRANSLATE_NOOP entries, each with its
table name as the translator's comment, into one C++ file that only lupdate
reads. With --ts it also says which texts the .ts lacks or leaves unfinished.

    extract_texts.py --root SRC --out FILE [--ts translations/k720_en.ts]
"""
import argparse
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

CONTEXT = "K720"  # base/ui_text.h: kTextContext

# (glob below the source root, enum that names the entries of its arrays in
# order (header, enum), only the section "// --- NAME ---" or None)
TABLES = [
    ("src/app/**/*texts*.h", None, None),
    ("src/settings/settings_texts.cpp", ("src/settings/settings_texts.h", "SettingsText"), None),
    ("src/goods/goods_texts.cpp", ("src/goods/goods_texts.h", "GoodsText"), None),
    ("src/goods/goods_format_texts.cpp", ("src/goods/goods_format_texts.h", "FormatText"), None),
    ("src/settings/ecr_texts.h", None, None),
    ("src/profiles/profile_texts.cpp", ("src/profiles/profile_texts.h", "ProfileText"), None),
    ("src/goods/goods_ops_texts.cpp", ("src/goods/goods_ops_texts.h", "OpsText"), None),
    ("src/link/result_codes.cpp", None, None),
    ("src/link/port_fault.cpp", None, None),
    # The report grids' titles stay as the register's documents have them.
    ("src/reports/report_texts.h", None, "messages"),
]

CYRILLIC = re.compile("[\u0400-\u04ff]")
TOKEN = re.compile(
    r'(?P<comment>//[^\n]*|/\*.*?\*/)'
    r'|(?P<string>"(?:[^"\\\n]|\\.)*")'
    r"|(?P<char>'(?:[^'\\\n]|\\.)+')"
    r'|(?P<ident>[A-Za-z_]\w*)'
    r'|(?P<number>\d\w*)'
    r'|(?P<space>\s+)'
    r'|(?P<punct>.)',
    re.S)


def tokens(text):
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind == "space":
            continue
        yield kind, m.group(kind)


def enum_names(path, enum):
    text = open(path, encoding="utf-8").read()
    m = re.search(r"enum\s+class\s+" + enum + r"\s*\{(.*?)\};", text, re.S)
    names = []
    for kind, value in tokens(m.group(1) if m else ""):
        if kind == "ident" and value != "kCount":
            names.append(enum + "::" + value)
    return names


def namespace_of(text):
    m = re.search(r"namespace\s+([\w:]+)\s*\{", text)
    ns = m.group(1) if m else ""
    return ns.split("::")[-1] + "::" if ns and ns != "k720" else ""


def literal_texts(path, enum, section):
    """(name, C literal body) of every Cyrillic text of one table file."""
    text = open(path, encoding="utf-8").read()
    ns = namespace_of(text)
    labels = enum_names(*enum) if enum else []
    out = []
    decl = None      # the declared name the literals belong to
    index = 0        # literals since decl
    key = None       # "{N," before a literal: the row's number
    in_section = section is None
    pending = None   # adjacent literals joined
    recent = []      # the last tokens

    def flush():
        nonlocal pending, index
        if pending is None:
            return
        body = pending
        pending = None
        if in_section and CYRILLIC.search(body):
            if labels and decl == "kUtf8" and index < len(labels):
                name = labels[index]
            elif key is not None:
                name = "%s%s{%s}" % (ns, decl, key)
            elif index > 0 or (recent and recent[-1] in (",", "{")):
                name = "%s%s[%d]" % (ns, decl, index)
            else:
                name = ns + (decl or "?")
            out.append((name, body))
        index += 1

    for kind, value in tokens(text):
        if kind == "comment":
            m = re.match(r"//\s*---\s*(.*?)\s*---", value)
            if m and section is not None:
                flush()
                in_section = m.group(1) == section
            continue
        if kind == "string":
            if pending is None:
                before = list(recent)
                key = before[-2] if len(before) >= 3 and before[-1] == "," and before[-3] == "{" \
                    and re.fullmatch(r"\d+", before[-2]) else None
                pending = value[1:-1]
            else:
                pending += value[1:-1]
            continue
        flush()
        if kind == "ident" and re.fullmatch(r"k[A-Z0-9]\w*", value) \
                and recent[-1:] != ["::"]:
            decl, index = value, 0
        recent = (recent + [value])[-3:]
    flush()
    return out


def table_texts(root):
    texts = []
    for pattern, enum, section in TABLES:
        for path in sorted(glob.glob(os.path.join(root, pattern), recursive=True)):
            e = (os.path.join(root, enum[0]), enum[1]) if enum else None
            rel = os.path.relpath(path, root)
            for name, body in literal_texts(path, e, section):
                texts.append((name, rel, body))
    return texts


def unescape(body):
    escapes = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'"}
    return re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(1)), body)


def element_text(e):
    """The text of a .ts element; lupdate writes CR and other controls as <byte>."""
    if e is None:
        return ""
    out = e.text or ""
    for child in e:
        if child.tag == "byte":
            out += chr(int(child.get("value").lstrip("x"), 16))
        out += child.tail or ""
    return out


def ts_state(path):
    """Source text -> True (translated) / False (unfinished) of a .ts file."""
    state = {}
    if not os.path.exists(path):
        return state
    for message in ET.parse(path).getroot().iter("message"):
        source = element_text(message.find("source"))
        t = message.find("translation")
        kind = t.get("type") if t is not None else "unfinished"
        if kind in ("obsolete", "vanished"):
            continue
        state[source] = kind != "unfinished" and bool(element_text(t))
    return state


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--root", required=True)
    a.add_argument("--out")
    a.add_argument("--ts")
    args = a.parse_args()
    texts = table_texts(args.root)
    if args.out:
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        with open(args.out, "w", encoding="utf-8") as f:
            f.write("// Generated by translations/extract_texts.py from the string tables;\n"
                    "// read by lupdate only.\n"
                    "static const char* const kTexts[] = {\n")
            for name, rel, body in texts:
                f.write("    //: %s (%s)\n    QT_TRANSLATE_NOOP(\"%s\", \"%s\"),\n"
                        % (name, rel, CONTEXT, body))
            f.write("};\n")
    if args.ts:
        state = ts_state(args.ts)
        missing = [(n, r, b) for n, r, b in texts if unescape(b) not in state]
        unfinished = [(n, r, b) for n, r, b in texts if state.get(unescape(b)) is False]
        for title, rows in (("not in", missing), ("unfinished in", unfinished)):
            for name, rel, body in rows:
                print("%s %s: %s (%s) \"%s\"" % (title, os.path.basename(args.ts), name, rel,
                                                unescape(body)))
        print("%d texts, %d not in %s, %d unfinished" %
              (len(texts), len(missing), os.path.basename(args.ts), len(unfinished)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
