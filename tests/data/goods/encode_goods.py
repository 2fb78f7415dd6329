#!/usr/bin/env python3
"""Independent encoder of the register's goods file, for the tests.

Reads a goods CSV (cp1251, ';' fields, '\\;' inside names), keeps the lines of
11 or more fields, orders them by code (as the table is ordered after it is
connected) and writes one 70-byte record per line:
code i32, addinf u8, department-1 u8, price i32 (hundredths), barcode i64,
name 48 bytes cp1251 zero padded, quantity i32 (thousandths); little-endian.
"""
import struct
import sys
from decimal import Decimal

TAX_INDEX = {0: 5, 1: 0, 2: 1, 3: 2, 4: 3, 5: 4, 6: 5}


def split_fields(line):
    fields, cur, i = [], "", 0
    while i < len(line):
        if line[i] == "\\" and i + 1 < len(line) and line[i + 1] == ";":
            cur += ";"
            i += 2
            continue
        if line[i] == ";":
            fields.append(cur)
            cur = ""
        else:
            cur += line[i]
        i += 1
    if cur:
        fields.append(cur)
    return fields


def scaled(text, digits):
    value = Decimal(text.strip().replace(",", ".")) * (10 ** digits)
    if value != value.to_integral_value():
        raise ValueError(text)
    return int(value)


def flag(text):
    return text.strip().lower() == "true"


def main(src, dst):
    rows = []
    with open(src, "rb") as f:
        for raw in f.read().decode("cp1251").splitlines():
            fields = split_fields(raw)
            if len(fields) <= 10:
                continue
            rows.append(fields)
    rows.sort(key=lambda r: int(r[0]))
    out = bytearray()
    for r in rows:
        code, name, price, dep, tax, qty, div, barcode, recnt, sldsbl, snglsl = r[:11]
        addinf = TAX_INDEX[int(tax)]
        addinf |= 0x08 if flag(div) else 0
        addinf |= 0x10 if flag(sldsbl) else 0
        addinf |= 0x20 if flag(recnt) else 0
        addinf |= 0x40 if flag(snglsl) else 0
        name_bytes = name.encode("cp1251", errors="replace")[:48].ljust(48, b"\0")
        out += struct.pack("<iBBiq", int(code), addinf, int(dep) - 1, scaled(price, 2),
                           int(barcode or 0))
        out += name_bytes
        out += struct.pack("<i", scaled(qty, 3))
    with open(dst, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
