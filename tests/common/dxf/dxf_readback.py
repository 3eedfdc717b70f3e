"""Reads DXF files back with ezdxf for the tests: one run serves many files.

Commands (any number, in order):
  audit PATH     the file, or every *.dxf in the folder: readfile and audit; prints
                 "FILE <name>", then "ERROR <code> <message>", "FIX <code> <message>",
                 "LOG <level> <message>" (warnings of the reader) or "FAIL <exception>"
  dump FILE      the model space's entities, one a line, fields separated by tabs
  expand FILE    the same with every INSERT replaced by its virtual entities (at any depth)
Each dump starts with "FILE <path>". Entity lines:
  LINE layer x1 y1 x2 y2
  CIRCLE layer cx cy r
  ARC layer cx cy r start end sx sy ex ey
  TEXT layer x y ax ay height rotation halign valign text
  POLYLINE layer n (x y bulge) * n
  POINT layer x y
  INSERT name x y rotation
  DIMENSION layer block dimtype x10 y10 x11 y11 x13 y13 x14 y14 x15 y15
and after each DIMENSION the entities of its picture (as placed), each line prefixed by "> ".
"""

import logging
import os
import sys

import ezdxf


class Collect(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.records = []

    def emit(self, record):
        self.records.append(record)


def clean(text):
    return str(text).replace("\t", " ").replace("\r", " ").replace("\n", " ")


def num(v):
    return "%.9f" % float(v)


def xy(p):
    return [num(p[0]), num(p[1])]


def entity_line(e):
    t = e.dxftype()
    d = e.dxf
    if t == "LINE":
        return ["LINE", d.layer] + xy(d.start) + xy(d.end)
    if t == "CIRCLE":
        return ["CIRCLE", d.layer] + xy(d.center) + [num(d.radius)]
    if t == "ARC":
        return (["ARC", d.layer] + xy(d.center) + [num(d.radius), num(d.start_angle), num(d.end_angle)]
                + xy(e.start_point) + xy(e.end_point))
    if t == "TEXT":
        align = d.get("align_point", d.insert)
        return (["TEXT", d.layer] + xy(d.insert) + xy(align)
                + [num(d.height), num(d.get("rotation", 0.0)), str(d.get("halign", 0)), str(d.get("valign", 0)),
                   clean(d.text)])
    if t == "POLYLINE":
        out = ["POLYLINE", d.layer, str(len(e.vertices))]
        for v in e.vertices:
            out += xy(v.dxf.location) + [num(v.dxf.get("bulge", 0.0))]
        return out
    if t == "POINT":
        return ["POINT", d.layer] + xy(d.location)
    if t == "INSERT":
        return ["INSERT", d.name] + xy(d.insert) + [num(d.get("rotation", 0.0))]
    if t == "DIMENSION":
        out = ["DIMENSION", d.layer, d.get("geometry", ""), str(d.get("dimtype", 0))]
        for name in ("defpoint", "text_midpoint", "defpoint2", "defpoint3", "defpoint4"):
            out += xy(d.get(name, (0.0, 0.0)))
        return out
    return [t, d.get("layer", "")]


def dump(path, expand):
    print("FILE " + path)
    doc = ezdxf.readfile(path)

    def walk(entities, prefix):
        for e in entities:
            if expand and e.dxftype() == "INSERT":
                walk(list(e.virtual_entities()), prefix)
                continue
            print(prefix + "\t".join(entity_line(e)))
            if e.dxftype() == "DIMENSION":
                for part in e.virtual_entities():
                    print(prefix + "> " + "\t".join(entity_line(part)))

    walk(list(doc.modelspace()), "")


def audit(path):
    collect = Collect()
    logging.getLogger("ezdxf").addHandler(collect)
    if os.path.isdir(path):
        files = [os.path.join(path, n) for n in sorted(os.listdir(path)) if n.lower().endswith(".dxf")]
    else:
        files = [path]
    for file in files:
        print("FILE " + os.path.basename(file))
        collect.records = []
        try:
            doc = ezdxf.readfile(file)
            auditor = doc.audit()
            for e in auditor.errors:
                print("ERROR %d %s" % (int(e.code), clean(e.message)))
            for e in auditor.fixes:
                print("FIX %d %s" % (int(e.code), clean(e.message)))
        except Exception as ex:  # the test reports it
            print("FAIL " + clean(repr(ex)))
        for r in collect.records:
            print("LOG %s %s" % (r.levelname, clean(r.getMessage())))


def main(args):
    i = 0
    while i + 1 < len(args):
        cmd, arg = args[i], args[i + 1]
        if cmd == "audit":
            audit(arg)
        elif cmd == "dump":
            dump(arg, False)
        elif cmd == "expand":
            dump(arg, True)
        else:
            print("FAIL unknown command " + cmd)
        i += 2
    sys.stdout.flush()


if __name__ == "__main__":
    main(sys.argv[1:])
