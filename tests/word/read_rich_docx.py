#!/usr/bin/python3
"""Prints as JSON what python-docx reads in a .docx: the body's paragraphs, each table's
rows with the cells of each row (a cell spanning columns once), the text of the tables
inside cells, the footnotes' texts and the picture parts. Fails as python-docx does on a
file it cannot open."""

import json
import sys

import docx
from lxml import etree
from docx.oxml.ns import qn


def text(element):
    return "".join(t.text or "" for t in element.iter(qn("w:t")))


def table(tbl):
    rows = tbl.findall(qn("w:tr"))
    return {
        "rows": [[text(tc) for tc in tr.findall(qn("w:tc"))] for tr in rows],
        "nested": [table(inner) for tr in rows for tc in tr.findall(qn("w:tc"))
                   for inner in tc.findall(qn("w:tbl"))],
    }


document = docx.Document(sys.argv[1])
package = document.part.package
notes = []
for part in package.iter_parts():
    if str(part.partname) == "/word/footnotes.xml":
        root = etree.fromstring(part.blob)
        notes = [text(note) for note in root.findall(qn("w:footnote")) if note.get(qn("w:type")) is None]
print(json.dumps({
    "paragraphs": [p.text for p in document.paragraphs],
    "tables": [table(t._tbl) for t in document.tables],
    "footnotes": notes,
    "pictures": sorted(str(part.partname) for part in package.iter_parts()
                       if str(part.partname).startswith("/word/media/")),
}, ensure_ascii=False))
