#!/usr/bin/python3
"""Prints as JSON what python-docx reads in a .docx: the language of the default run
properties and of the header's runs, the header's text, the text of the first table's first
cell and the text of the body. Fails as python-docx does on a file it cannot open."""

import json
import sys

import docx
from docx.oxml.ns import qn


def language(r_pr):
    lang = r_pr.find(qn("w:lang")) if r_pr is not None else None
    return lang.get(qn("w:val")) if lang is not None else ""


document = docx.Document(sys.argv[1])
defaults = document.styles.element.find(qn("w:docDefaults"))
header = document.sections[0].header
print(json.dumps({
    "defaultLanguage": language(defaults.find(qn("w:rPrDefault")).find(qn("w:rPr"))) if defaults is not None else "",
    "headerLanguages": sorted({language(run.element.rPr) for p in header.paragraphs for run in p.runs}),
    "headerText": "\n".join(p.text for p in header.paragraphs),
    "firstTableText": document.tables[0].cell(0, 0).text if document.tables else "",
    "text": "".join(t.text or "" for t in document.element.body.iter(qn("w:t"))),
}))
