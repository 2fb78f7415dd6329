#!/usr/bin/env python3
"""Reads an exported goods file with a reader of its own kind and prints it
in one plain form for the tests to compare:

  read_back.py xls FILE    xlrd:      "sheet NAME", then "R C TYPE VALUE | FORMAT" per cell
  read_back.py xlsx FILE   openpyxl:  the same
  read_back.py xml FILE    xml.etree: "field NAME TYPE", then "row A=V A=V ..." per ROW
  read_back.py html FILE   the UTF-16 text, one line per line ("bom" first when present)
  read_back.py cfb FILE STREAM   xlrd's compound-file reader: size and SHA-256 of a stream
  read_back.py sha FILE          size and SHA-256 of a whole file

TYPE is text, number, bool; a number is printed with repr() (shortest form)
and a whole number without ".0"; a tab or line break in a text as \\t, \\n, \\r.
"""
import hashlib
import sys


def text(v):
    return v.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def number(v):
    if float(v).is_integer() and abs(v) < 2**63:
        return str(int(v))
    return repr(float(v))


def cell_line(r, c, kind, value, fmt):
    if kind == "text":
        shown = text(value)
    elif kind == "bool":
        shown = "True" if value else "False"
    else:
        shown = number(value)
    return "%d %d %s %s | %s" % (r, c, kind, shown, fmt)


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    out = []
    for sheet in book.sheets():
        out.append("sheet " + sheet.name)
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    continue
                kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
                        xlrd.XL_CELL_BOOLEAN: "bool"}.get(cell.ctype, "other")
                xf = book.xf_list[cell.xf_index]
                fmt = book.format_map[xf.format_key].format_str
                out.append(cell_line(r, c, kind, cell.value, fmt))
    return out


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    out = []
    for sheet in book.worksheets:
        out.append("sheet " + sheet.title)
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                if isinstance(cell.value, bool):
                    kind = "bool"
                elif isinstance(cell.value, (int, float)):
                    kind = "number"
                elif isinstance(cell.value, str):
                    kind = "text"
                else:
                    kind = "other"
                out.append(cell_line(cell.row - 1, cell.column - 1, kind, cell.value,
                                     cell.number_format))
    return out


def read_xml(path):
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    out = ["root " + root.tag]
    for f in root.find("METADATA").find("FIELDS").findall("FIELD"):
        out.append("field %s %s" % (f.get("attrname"), f.get("fieldtype")))
    for row in root.find("ROWDATA").findall("ROW"):
        out.append("row " + " ".join("%s=%s" % (k, text(v)) for k, v in row.attrib.items()))
    return out


def read_html(path):
    data = open(path, "rb").read()
    out = []
    if data.startswith(b"\xff\xfe"):
        out.append("bom")
    body = data.decode("utf-16")  # the byte-order mark decides the byte order
    if body.startswith("\ufeff"):
        body = body[1:]
    lines = body.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    else:
        out.append("no final line break")
    for line in lines:
        if "\n" in line or "\r" in line:
            out.append("bare line break in: " + text(line))
        out.append(line)
    return out


def read_cfb(path, stream):
    from xlrd import compdoc
    doc = compdoc.CompDoc(open(path, "rb").read(), logfile=sys.stderr)
    data = doc.get_named_stream(stream)
    return ["%d %s" % (len(data), hashlib.sha256(data).hexdigest())]


def main():
    kind, path = sys.argv[1], sys.argv[2]
    lines = {"xls": read_xls, "xlsx": read_xlsx, "xml": read_xml, "html": read_html}.get(kind)
    if kind == "cfb":
        out = read_cfb(path, sys.argv[3])
    elif kind == "sha":
        data = open(path, "rb").read()
        out = ["%d %s" % (len(data), hashlib.sha256(data).hexdigest())]
    else:
        out = lines(path)
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
