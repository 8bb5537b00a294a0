#!/usr/bin/python3
"""Reads a workbook with openpyxl, independently of the program, and prints what the tests check.

    read_workbook.py WORKBOOK          the package's soundness, then one line per non-empty cell
                                       of the first sheet: cell, type (n or s), value, font colour
    read_workbook.py --resave IN OUT   loads IN and saves it as OUT, as a spreadsheet tool would
    read_workbook.py --prefix IN OUT   copies IN to OUT with the first sheet's elements written
                                       with a namespace prefix (x:worksheet), as some tools do

Any warning is an error: the workbook must open cleanly.
"""
import struct
import sys
import warnings
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
RELATIONSHIPS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def local_extra_has_zip64(archive, info):
    archive.fp.seek(info.header_offset)
    header = archive.fp.read(30)
    name_length, extra_length = struct.unpack("<HH", header[26:30])
    archive.fp.seek(info.header_offset + 30 + name_length)
    extra = archive.fp.read(extra_length)
    while len(extra) >= 4:
        tag, size = struct.unpack("<HH", extra[:4])
        if tag == 0x0001:
            return True
        extra = extra[4 + size:]
    return False


def package_facts(path):
    with zipfile.ZipFile(path) as archive:
        bad = archive.testzip()
        if bad:
            raise SystemExit(f"bad CRC in {bad}")
        zip64 = False
        for info in archive.infolist():
            if info.filename.endswith((".xml", ".rels")):
                ET.fromstring(archive.read(info))  # every part is well-formed
            zip64 = zip64 or local_extra_has_zip64(archive, info)
        styles = ET.fromstring(archive.read("xl/styles.xml"))
        sheet_name = "xl/worksheets/sheet1.xml"
        dimension = "-"
        if sheet_name in archive.namelist():
            for _, element in ET.iterparse(archive.open(sheet_name)):
                if element.tag == MAIN + "dimension":
                    dimension = element.get("ref")
                    break
    print(f"zip64\t{'yes' if zip64 else 'no'}")
    print(f"fonts\t{len(styles.find(MAIN + 'fonts'))}")
    print(f"xfs\t{len(styles.find(MAIN + 'cellXfs'))}")
    print(f"dimension\t{dimension}")


def cells(path):
    with open(path, "rb") as file:
        sheet = openpyxl.load_workbook(file).worksheets[0]
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            kind = "n" if isinstance(cell.value, (int, float)) else "s"
            color = cell.font.color
            rgb = color.rgb if color is not None and color.type == "rgb" else "-"
            print(f"{cell.coordinate}\t{kind}\t{cell.value}\t{rgb}")


def prefixed(source, target):
    ET.register_namespace("x", MAIN[1:-1])
    ET.register_namespace("r", RELATIONSHIPS)
    with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as new:
        for info in old.infolist():
            data = old.read(info)
            if info.filename == "xl/worksheets/sheet1.xml":
                data = ET.tostring(ET.fromstring(data), xml_declaration=True, encoding="UTF-8")
            new.writestr(info, data)


def main():
    warnings.simplefilter("error")
    warnings.simplefilter("ignore", ResourceWarning)  # openpyxl's own file handling, not the workbook
    if sys.argv[1] == "--resave":
        with open(sys.argv[2], "rb") as file:
            openpyxl.load_workbook(file).save(sys.argv[3])
        return
    if sys.argv[1] == "--prefix":
        prefixed(sys.argv[2], sys.argv[3])
        return
    package_facts(sys.argv[1])
    cells(sys.argv[1])


if __name__ == "__main__":
    main()
