#!/usr/bin/env python3
"""The references for the goods exports and imports: what a user would write
with Python's own xml.etree, xlrd and openpyxl to do the same job.

    ref_formats.py export-xml  TABLE OUT.xml     rows in code order -> DATAPACKET XML
    ref_formats.py import-xml  IN.xml   DB       XML rows -> a fresh SQLite table
    ref_formats.py export-xlsx TABLE OUT.xlsx    sheet "goods", field names, text cells
    ref_formats.py import-xlsx IN.xlsx  DB       (openpyxl, read-only mode)
    ref_formats.py import-xls  IN.xls   DB       (xlrd)

TABLE is a goods.cds; DB is made anew with the same columns. Imports replace
the table in one transaction, as the tool does.
"""
import os
import sqlite3
import sys
import xml.etree.ElementTree as ET

FIELDS = [("X", "boolean"), ("Code", "i8"), ("Dep", "ui1"), ("Price", "r8"), ("Barcode", "i8"),
          ("Name", "string"), ("Qty", "r8"), ("Tax", "ui1"), ("Div", "boolean"),
          ("Sldsbl", "boolean"), ("Recntdsbl", "boolean"), ("Snglsl", "boolean"), ("ChQty", "r8")]
NAMES = [f for f, _ in FIELDS]
SQL_TYPES = {"boolean": "INTEGER", "i8": "INTEGER", "ui1": "INTEGER", "r8": "REAL",
             "string": "TEXT"}
SHEET = ["X", "Code", "Name", "Price", "Dep", "Tax", "Qty", "Div", "Barcode", "Recntdsbl",
         "Sldsbl", "Snglsl"]


def text(kind, v):
    if v is None:
        return None
    if kind == "boolean":
        return "TRUE" if v else "FALSE"
    if kind == "r8":
        return repr(float(v)).removesuffix(".0") if float(v).is_integer() else repr(float(v))
    return str(v)


def value(kind, t):
    if t is None or t == "":
        return None
    if kind == "boolean":
        return 1 if t.upper() in ("TRUE", "T", "1") else 0
    if kind in ("i8", "ui1"):
        return int(t)
    if kind == "r8":
        return float(t)
    return t


def rows_of(table):
    db = sqlite3.connect("file:%s?mode=ro" % table, uri=True)
    return db.execute("SELECT %s FROM goods ORDER BY Code" % ", ".join('"%s"' % n for n in NAMES))


def fresh_db(path):
    for p in (path, path + "-journal"):
        if os.path.exists(p):
            os.remove(p)
    db = sqlite3.connect(path)
    db.execute("PRAGMA synchronous=FULL")
    db.execute("CREATE TABLE goods(%s) STRICT" % ", ".join(
        '"%s" %s' % (n, SQL_TYPES[k]) for n, k in FIELDS))
    return db


def store(db, rows):
    with db:
        db.executemany("INSERT INTO goods VALUES(%s)" % ", ".join("?" * len(NAMES)), rows)
    db.close()


def export_xml(table, out):
    root = ET.Element("DATAPACKET", Version="2.0")
    fields = ET.SubElement(ET.SubElement(root, "METADATA"), "FIELDS")
    for n, k in FIELDS:
        a = {"attrname": n, "fieldtype": k}
        if n == "Name":
            a["WIDTH"] = "48"
        ET.SubElement(fields, "FIELD", a)
    data = ET.SubElement(root, "ROWDATA")
    for r in rows_of(table):
        a = {}
        for (n, k), v in zip(FIELDS, r):
            t = text(k, v)
            if t is not None and t != "":
                a[n] = t
        ET.SubElement(data, "ROW", a)
    ET.ElementTree(root).write(out, encoding="UTF-8", xml_declaration=True)


def import_xml(path, dbpath):
    rows = []
    for row in ET.parse(path).getroot().iter("ROW"):
        g = row.attrib.get
        rows.append(tuple(value(k, g(n)) for n, k in FIELDS))
    store(fresh_db(dbpath), rows)


def export_xlsx(table, out):
    import openpyxl
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("goods")
    ws.append(SHEET)
    idx = [NAMES.index(n) for n in SHEET]
    kinds = dict(FIELDS)
    for r in rows_of(table):
        ws.append([text(kinds[n], r[i]) or "" for n, i in zip(SHEET, idx)])
    wb.save(out)


def sheet_rows(header, rows):
    kinds = dict(FIELDS)
    cols = {h: i for i, h in enumerate(header)}
    out = []
    for r in rows:
        out.append(tuple(value(k, str(r[cols[n]]) if n in cols and r[cols[n]] is not None
                               else None) for n, k in FIELDS))
    return out


def import_xlsx(path, dbpath):
    import openpyxl
    wb = openpyxl.load_workbook(path, read_only=True)
    ws = wb["goods"]
    it = ws.iter_rows(values_only=True)
    header = next(it)
    store(fresh_db(dbpath), sheet_rows(header, it))


def import_xls(path, dbpath):
    import xlrd
    sh = xlrd.open_workbook(path).sheet_by_name("goods")
    header = sh.row_values(0)
    store(fresh_db(dbpath), sheet_rows(header, (sh.row_values(i) for i in range(1, sh.nrows))))


def main():
    verb, a, b = sys.argv[1:4]
    {"export-xml": export_xml, "import-xml": import_xml, "export-xlsx": export_xlsx,
     "import-xlsx": import_xlsx, "import-xls": import_xls}[verb](a, b)


if __name__ == "__main__":
    main()
