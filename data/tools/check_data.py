#!/usr/bin/env python3
"""Check of the shipped program data, run by the tests (ctest: ShippedData.Check).

Reads data/settings/Settings.csv, every setting folder it names and the five attribute cost files, and reports
every inconsistency it finds: file format (CSV dialect, CR LF, column names, types, widths), codes (unique, below
the table's first free auto-increment value), every reference by code between the tables, the rule texts
(defaults, modifiers, prerequisites, level limits, complex costs, covers, type codes) and the names they mention,
template pick and group lines, the race applied to the characters built on it, and the point totals of the shipped
characters.

The table layouts come from the program itself: the build tool qiro_build_settings writes them with --layouts.

Usage: python3 data/tools/check_data.py --layouts-from <qiro_build_settings> [data folder]
       (exit status 1 when a problem was found)
"""

import argparse
import csv
import datetime
import io
import json
import os
import re
import subprocess
import sys

DOT = "\u00b7"  # the pick-list separator of the rule texts

# --------------------------------------------------------------------------------------------------------------
# Table layouts after creation and upgrade, as the program's build tool writes them (qiro_build_settings --layouts):
# column -> (type, width). Types: auto, str, i16, i32, float, cur, bool, date, memo, blob.
# --------------------------------------------------------------------------------------------------------------

# The tables a setting holds but the shipped settings never fill.
NOT_SHIPPED = {"possessiontypes", "test"}
SCHEMA = {}
SETTINGS_SCHEMA = {}
# The auto-increment value each table is created with; shipped codes stay below it so that rows added later by the
# program (and by the upgrade: Block, Parry, Parry_2_3) never collide with them.
LAST_AUTOINC = {}


def columns(table):
    return {f["name"]: (f["kind"], f["size"]) for f in table["fields"]}


def read_layouts(tool):
    """Fills SCHEMA, SETTINGS_SCHEMA and LAST_AUTOINC from the build tool's description of the layouts."""
    result = subprocess.run([tool, "--layouts"], capture_output=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{tool} --layouts failed: {result.stderr.decode(errors='replace').strip()}")
    layouts = json.loads(result.stdout)
    for table in layouts["settingTables"]:
        if table["name"] in NOT_SHIPPED:
            continue
        SCHEMA[table["name"]] = columns(table)
        LAST_AUTOINC[table["name"]] = table["lastAutoInc"]
    SETTINGS_SCHEMA.update(columns(layouts["settingsTable"]))


REQUIRED = {"advdisadcategories": ["Name"], "advdisad": ["Name", "CategoryCode", "InitCost", "MultiLevel", "Visible"],
            "pcinfo": ["Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"], "sources": ["Name"],
            "skillcategories": ["Name"], "skills": ["Name", "CategoryCode", "Type"], "enhancementslimitations": ["Name"],
            "skillgroupsitems": ["GroupCode", "SkillCode"], "advdisadsources": ["AdvDisadCode", "SourceCode"],
            "pctemplateinfo": ["PCcode"], "quirks": ["Name"], "quirkcategories": ["Name"],
            "possessions": ["Name", "ItemType", "Category"], "possessioncategories": ["Type", "Name"],
            "skillsources": ["SkillCode", "SourceCode"], "possessionsources": ["PossessionCode", "SourceCode"],
            "advdisadgroupsitems": ["GroupCode", "AdvDisadCode"], "pcskills": ["PCcode", "SkillCode", "Level"],
            "pcadvdisad": ["PCcode", "AdvDisadCode", "Level"], "pcquirks": ["PCcode", "Description"],
            "pcpossessions": ["PCcode", "PossessionCode", "Quantity"]}
SKILL_TYPES = {"ME", "MA", "MH", "MV", "IE", "IA", "IH", "IV", "JE", "JA", "JH", "JV", "PE", "PA", "PH", "HE", "HA",
               "HH", "SE", "SA", "SH", "M", "P", "A", "E", "H"}
ATTRS = ("ST", "DX", "IQ", "HT")
NAMED_VALUES = {"Move", "Speed", "Dodge", "Swim", "Fatigue", "Will", "Hit Points", "Hearing", "Vision", "Smelling",
                "Tasting", "Perception", "Parry", "Block"}
OVERRIDE_NAMES = {"move", "speed", "dodge", "swim", "parry", "block", "fatigue"}
MARKERS = {"[SPLIT ST]", "[SPLIT ST - NATURAL]", "[SPLIT ENH ST]", "[SPLIT ENH ST - NATURAL]",
           "[SPLIT ST - NO FINE MANIPULATORS]", "[SPLIT ENH ST - NO FINE MANIPULATORS]", "[NO FATIGUE BONUS]",
           "[NO FATIGUE BONUS -- SPELLS ONLY]", "[NO JUMPING BONUS]", "[DOESN'T AFFECT SKILLS]",
           "[NO FINE MANIPULATORS]"}
REQUIRED_SKILLS = ["Shield", "Buckler", "Cloak", "Staff", "Fencing", "Karate", "Judo", "Brawling", "Running", "Swimming"]
KIND_KEYS = {"A", "D", "PS", "SS", "BS", "P", "S"}
SAMPLE_CHARACTER = "Sample Character"


class Report:
    def __init__(self):
        self.errors = []

    def error(self, where, text):
        self.errors.append(f"{where}: {text}")


R = Report()

# --------------------------------------------------------------------------------------------------------------
# Reading and checking the files
# --------------------------------------------------------------------------------------------------------------


def read_csv(path, schema, table):
    """Rows as dicts of text (None for an empty cell), after checking the dialect and the column names."""
    raw = open(path, "rb").read()
    where = os.path.relpath(path)
    if raw.startswith(b"\xef\xbb\xbf"):
        R.error(where, "starts with a byte-order mark")
    if re.search(rb"(?<!\r)\n", raw) or re.search(rb"\r(?!\n)", raw):
        R.error(where, "has a line end that is not CR LF")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        R.error(where, f"is not UTF-8 ({e})")
        return []
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    if not rows:
        R.error(where, "is empty")
        return []
    header = rows[0]
    for c in header:
        if c not in schema:
            R.error(where, f"unknown column {c!r}")
    if len(set(header)) != len(header):
        R.error(where, "repeats a column")
    if "LastModified" in header:
        R.error(where, "ships LastModified (the loader sets it)")
    out = []
    for n, r in enumerate(rows[1:], start=2):
        if len(r) != len(header):
            R.error(where, f"record {n} has {len(r)} cells, the header {len(header)}")
            continue
        row = {c: (v if v != "" else None) for c, v in zip(header, r)}
        row["_where"] = f"{where} record {n}"
        out.append(row)
        for c, v in row.items():
            if c.startswith("_") or c not in schema or v is None:
                continue
            check_value(row["_where"], c, schema[c], v)
    for c in REQUIRED.get(table, []):
        for row in out:
            if row.get(c) is None:
                R.error(row["_where"], f"required column {c} is empty")
    return out


def check_value(where, col, spec, v):
    kind, width = spec
    try:
        if kind in ("auto", "i16", "i32"):
            n = int(v)
            limit = 32767 if kind == "i16" else 2147483647
            if not -limit - 1 <= n <= limit:
                raise ValueError("out of range")
        elif kind == "float":
            float(v)
        elif kind == "cur":
            if not re.fullmatch(r"-?\d+\.\d{2}(\d{2})?", v):
                raise ValueError("currency must be written like 15000.00")
        elif kind == "bool":
            if v not in ("0", "1"):
                raise ValueError("boolean must be 0 or 1")
        elif kind == "date":
            datetime.datetime.strptime(v, "%Y-%m-%dT%H:%M:%S")
        elif kind == "str":
            if len(v) > width:
                raise ValueError(f"{len(v)} characters, the column holds {width}")
            if "\n" in v or "\r" in v:
                raise ValueError("line break in a string column")
    except ValueError as e:
        R.error(where, f"{col} = {v!r}: {e}")


def load_setting(folder):
    tables = {}
    for f in sorted(os.listdir(folder)):
        base, ext = os.path.splitext(f)
        if ext != ".csv":
            R.error(os.path.join(folder, f), "is not a table file")
            continue
        if base not in SCHEMA:
            R.error(os.path.join(folder, f), "names no table of a setting (possessiontypes and test are not shipped)")
            continue
        tables[base] = read_csv(os.path.join(folder, f), SCHEMA[base], base)
    for t in SCHEMA:
        tables.setdefault(t, [])
    for t, rows in tables.items():
        seen = set()
        for r in rows:
            if r.get("Code") is None:
                R.error(r["_where"], "has no Code")
                continue
            code = int(r["Code"])
            if code in seen:
                R.error(r["_where"], f"repeats Code {code}")
            seen.add(code)
            if not 1 <= code <= LAST_AUTOINC[t]:
                R.error(r["_where"], f"Code {code} is outside 1..{LAST_AUTOINC[t]}")
    return tables


# --------------------------------------------------------------------------------------------------------------
# One setting's catalog
# --------------------------------------------------------------------------------------------------------------


def i(v, default=0):
    return default if v is None else int(v)


def b(v):
    return v == "1"


def split_trailing(text):
    """Name and signed number of 'Broadsword-2', 'Judo+0', 'Judo' (the catalogs' trailing modifier)."""
    for sign in "-+":
        p = text.rfind(sign)
        if 0 <= p < len(text) - 1 and text[p + 1].isdigit():
            m = re.fullmatch(r"[+-]\d+", text[p:])
            if not m:
                return text, None
            return text[:p].strip(), int(text[p:])
    return text, 0


class Catalog:
    def __init__(self, name, t):
        self.name = name
        self.t = t
        self.skills = {int(r["Code"]): r for r in t["skills"]}
        self.advs = {int(r["Code"]): r for r in t["advdisad"]}
        self.skill_by_name = {r["Name"].upper(): r for r in t["skills"]}
        self.adv_by_name = {r["Name"].upper(): r for r in t["advdisad"]}
        self.skillcats = {int(r["Code"]): r["Name"] for r in t["skillcategories"]}
        self.sgroups = {r["Description"].upper(): int(r["Code"]) for r in t["skillgroups"]}
        self.agroups = {r["Description"].upper(): int(r["Code"]) for r in t["advdisadgroups"]}
        self.uvalues = {r["Name"].upper() for r in t["uservalues"]}
        self.pcs = {int(r["Code"]): r for r in t["pcinfo"]}
        self.group_members = {}
        for r in t["skillgroupsitems"]:
            self.group_members.setdefault(i(r["GroupCode"]), []).append(i(r["SkillCode"]))

    def skill(self, name):
        n = name.strip().upper()
        return self.skill_by_name.get(n) or self.skill_by_name.get(n + "/TL")

    def adv(self, name):
        return self.adv_by_name.get(name.strip().upper())

    def skill_category(self, s):
        return self.skillcats.get(i(s["CategoryCode"]), "")

    def is_spell(self, s):
        return self.skill_category(s).upper().startswith("SPELLS:")


def check_references(cat):
    t = cat.t

    def ref(table, col, target, allow_none=False):
        codes = {int(r["Code"]) for r in t[target]}
        for r in t[table]:
            v = r.get(col)
            if v is None:
                if not allow_none:
                    R.error(r["_where"], f"{col} is empty")
                continue
            if allow_none and int(v) == -1:
                continue
            if int(v) not in codes:
                R.error(r["_where"], f"{col} {v} is not a Code of {target}")

    ref("advdisad", "CategoryCode", "advdisadcategories")
    ref("skills", "CategoryCode", "skillcategories")
    ref("quirks", "CategoryCode", "quirkcategories")
    ref("possessions", "Category", "possessioncategories")
    ref("possessions", "RelatedSkillCode", "skills", allow_none=True)
    ref("possessions", "ThrowingSkillCode", "skills", allow_none=True)
    for src in ("advdisadsources", "skillsources", "possessionsources", "enhancementslimitations"):
        ref(src, "SourceCode", "sources", allow_none=(src == "enhancementslimitations"))
    ref("advdisadsources", "AdvDisadCode", "advdisad")
    ref("skillsources", "SkillCode", "skills")
    ref("possessionsources", "PossessionCode", "possessions")
    ref("skillgroupsitems", "GroupCode", "skillgroups")
    ref("skillgroupsitems", "SkillCode", "skills")
    ref("advdisadgroupsitems", "GroupCode", "advdisadgroups")
    ref("advdisadgroupsitems", "AdvDisadCode", "advdisad")
    for pt in ("pcadvdisad", "pcskills", "pcquirks", "pcpossessions", "pctemplateinfo"):
        ref(pt, "PCcode", "pcinfo")
    ref("pcadvdisad", "AdvDisadCode", "advdisad")
    ref("pcskills", "SkillCode", "skills")
    ref("pcpossessions", "PossessionCode", "possessions")
    ref("pcinfo", "RaceCode", "pcinfo", allow_none=True)

    catset = {int(r["Code"]): i(r["Type"]) for r in t["possessioncategories"]}
    for r in t["possessioncategories"]:
        if i(r["Type"]) not in (1, 2, 3, 4):
            R.error(r["_where"], f"Type {r['Type']} is no item type")
    for r in t["possessions"]:
        it = i(r["ItemType"])
        if it not in (1, 2, 3, 4):
            R.error(r["_where"], f"ItemType {it} is no item type")
        if catset.get(i(r["Category"])) not in (None, it):
            R.error(r["_where"], "its category belongs to another item type")
        if it in (2, 3) and i(r.get("RelatedSkillCode"), -1) == -1:
            R.error(r["_where"], "weapon or shield without a related skill")
        if r.get("Covers"):
            check_covers(r["_where"], r["Covers"])
        if r.get("ParryModifier") and not re.fullmatch(r"-?\d+", r["ParryModifier"]):
            R.error(r["_where"], "ParryModifier is no integer text (the program reads it as 0)")
    for s in t["pcskills"]:
        pc = cat.pcs.get(i(s["PCcode"]))
        if pc and b(s.get("RacialSkillBonus")) and not b(pc.get("UseAsRace")):
            R.error(s["_where"], "RacialSkillBonus on a skill of a character that is no race")

    # unique names where the program looks rows up by name
    for table, col in (("skills", "Name"), ("advdisad", "Name"), ("possessions", "Name"), ("sources", "Name"),
                       ("skillcategories", "Name"), ("advdisadcategories", "Name"), ("skillgroups", "Description"),
                       ("advdisadgroups", "Description"), ("quirks", "Name"), ("uservalues", "Name"),
                       ("enhancementslimitations", "Name"), ("pcinfo", "Name")):
        seen = set()
        for r in t[table]:
            n = (r.get(col) or "").upper()
            if n in seen:
                R.error(r["_where"], f"repeats the {col} {r.get(col)!r}")
            seen.add(n)

    # what the upgrade installs itself must not be shipped
    for r in t["skillgroups"]:
        if r["Description"].upper() == "PARRY_2_3":
            R.error(r["_where"], "ships the group Parry_2_3, which the upgrade installs")
    for r in t["uservalues"]:
        if r["Name"].strip().lower() in OVERRIDE_NAMES:
            R.error(r["_where"], f"ships the user value {r['Name']!r}, a derived-value override name")

    # derived columns that the record events would set
    for table, names in (("skills", "skillcategories"), ("advdisad", "advdisadcategories")):
        order = sorted(t[names], key=lambda r: r["Name"].lower())
        pos = {int(r["Code"]): n for n, r in enumerate(order)}
        for r in t[table]:
            want = pos.get(i(r["CategoryCode"]), 2147483647)
            if i(r.get("CategorySort"), -1) != want:
                R.error(r["_where"], f"CategorySort {r.get('CategorySort')} should be {want}")
    tips = sorted(int(r["Code"]) for r in t["tips"])
    if tips != list(range(1, len(tips) + 1)):
        R.error(cat.name, "tip codes are not 1, 2, 3 ... without gaps")


def check_covers(where, text):
    for piece in text.split(","):
        p = piece.strip()
        m = re.fullmatch(r"(\d+)(?:\s*-\s*(\d+))?", p)
        if not m:
            R.error(where, f"Covers item {p!r} is no location or range")
            continue
        a = int(m.group(1))
        z = int(m.group(2) or a)
        if not (3 <= a <= z <= 18):
            R.error(where, f"Covers item {p!r} is reversed or outside the hit locations 3..18")


# --------------------------------------------------------------------------------------------------------------
# Rule texts
# --------------------------------------------------------------------------------------------------------------


def check_complex(cat):
    for r in cat.t["advdisad"]:
        w = r["_where"]
        cc = r.get("ComplexCosts")
        if b(r.get("UseComplexCosts")):
            if not cc:
                R.error(w, "UseComplexCosts without ComplexCosts")
                continue
            body = cc.strip()
            open_ended = body.endswith("..")
            if ".." in body and not open_ended:
                R.error(w, "'..' is not at the end of ComplexCosts")
            body = body.split("..")[0].strip().rstrip("|")
            pieces = [p.strip() for p in body.split("|")]
            if not all(re.fullmatch(r"-?\d+", p) for p in pieces):
                R.error(w, f"ComplexCosts {cc!r} holds a piece that is no integer")
            if "|" in cc:
                want_max = "" if open_ended else str(cc.count("|") + 1)
                if not b(r.get("MultiLevel")) or (r.get("MaxLevel") or "") != want_max:
                    R.error(w, f"complex costs need MultiLevel 1 and MaxLevel {want_max!r}")
            if pieces and pieces[0] != r.get("InitCost"):
                R.error(w, "InitCost differs from the level-1 complex cost")
        elif cc:
            R.error(w, "ComplexCosts without UseComplexCosts")
        if not b(r.get("MultiLevel")) and (r.get("CostPerLevel") or "0") != "0":
            R.error(w, "CostPerLevel on an advantage that is not multi-level")
        for col in ("MinLevel", "MaxLevel"):
            if r.get(col) and not re.fullmatch(r"-?\d+", r[col]):
                R.error(w, f"{col} {r[col]!r} is no number")


def level_ok(text):
    return re.fullmatch(r"-?\d+", text.strip()) is not None


def check_named(cat, where, name, kind, level=None):
    """kind: skill, adv, sgroup, agroup, scat."""
    found = {"skill": lambda n: cat.skill(n), "adv": lambda n: cat.adv(n),
             "sgroup": lambda n: n.strip().upper() in cat.sgroups, "agroup": lambda n: n.strip().upper() in cat.agroups,
             "scat": lambda n: n.strip().upper() in {v.upper() for v in cat.skillcats.values()}}[kind](name)
    if not found:
        R.error(where, f"names the {kind} {name.strip()!r}, which the catalog does not hold")
    if level is not None and not level_ok(level):
        R.error(where, f"level {level!r} of {name.strip()!r} is no number")


def check_level_source(cat, where, text, what):
    """One default or level-limit item: an attribute, a skill, "[SG:group]" or "[SC:category]", then a signed number."""
    name, off = split_trailing(text.strip())
    if off is None or not name:
        R.error(where, f"{what} {text.strip()!r}: the trailing number is not an integer")
    elif name.upper().startswith("[SG:"):
        check_named(cat, where, name[4:].rstrip("]"), "sgroup")
    elif name.upper().startswith("[SC:"):
        check_named(cat, where, name[4:].rstrip("]"), "scat")
    elif name not in ATTRS:
        check_named(cat, where, name, "skill")


def check_defaults(cat, where, text):
    for item in text.split("|"):
        check_level_source(cat, where, item, "default")


def check_level_limit(cat, where, text):
    # Our own syntax: alternatives separated by the pick-list separator, each an attribute, a skill, "[SG:group]" or
    # "[SC:category]" with an optional signed offset; the level may not exceed the best of them.
    for piece in text.split(DOT):
        check_level_source(cat, where, piece, "level limit")


def modifier_rest_ok(rest):
    rest = rest.strip()
    if rest.lower().startswith("{cost}"):
        after = rest[6:].strip()
        return after == "" or re.fullmatch(r"/\s*\d+", after) is not None
    if re.fullmatch(r"[+-]\{level\}", rest, re.I):
        return True
    return re.fullmatch(r"[+-]\d+(/\d+(\.\d+)?)?", rest) is not None


def require_giver(where, item, giver, wanted):
    if giver != wanted:
        R.error(where, f"{item!r} only works in the modifiers of " + ("a skill" if wanted == "skill" else "an advantage"))


def check_modifiers(cat, where, text, giver):
    for item in text.split("|"):
        item = item.strip()
        up = item.upper()
        if not item:
            R.error(where, "empty modifier item")
            continue
        if up[:2] in ("E:", "T:", "D:"):
            continue
        if up.startswith("LC:"):
            if not re.fullmatch(r"\d+(/\d+)?", item[3:].strip()):
                R.error(where, f"level-cost item {item!r} is not a/b")
            continue
        m = re.fullmatch(r"(BONUS|PENALTY)\((.+)\):(.+)", up)
        if m:
            require_giver(where, item, giver, "skill")
            if not re.fullmatch(r"\s*(ST|DX|IQ|HT|\d+)\s*(<=|>=|<>|=|<|>)\s*(ST|DX|IQ|HT|\d+)\s*", m.group(2)):
                R.error(where, f"condition of {item!r} is unreadable")
            continue
        if up in MARKERS:
            continue
        if up.startswith("[UV:"):
            m = re.fullmatch(r"\[UV:(.+?)(.)([+-]?\d+(\.\d+)?%?)\]", item)
            if not m or m.group(1).upper() not in cat.uvalues:
                R.error(where, f"{item!r} names no user value of the catalog or is unreadable")
            continue
        if up.startswith("[IFCASE:"):
            body = item[8:].rstrip("]")
            name, _, cases = body.partition(":")
            if name.strip().upper() != "SOCIETYLITERACY" or not all(
                    re.fullmatch(r"\s*-?\d+\s*@\s*-?\d+\s*", c) for c in cases.split(DOT)):
                R.error(where, f"{item!r} is no SocietyLiteracy case list n@cost{DOT}n@cost")
            continue
        if up.startswith("[!"):
            check_named(cat, where, item[2:].rstrip("]"), "adv")
            continue
        if item.startswith("[ENCUMBRANCE:"):
            if not re.fullmatch(r"\[ENCUMBRANCE:\d+(,\d+){4}\]", item):
                R.error(where, f"{item!r} does not hold five multipliers")
            continue
        m = re.fullmatch(r"\[(SG:|SC:|SPELLS|EIDETICAFFECTEDSKILLS)([^\]]*)\](.*)", item, re.I)
        if m:
            if m.group(1).upper() in ("SG:", "SC:"):
                check_named(cat, where, m.group(2), "sgroup" if m.group(1).upper() == "SG:" else "scat")
            if not modifier_rest_ok(m.group(3)):
                R.error(where, f"{item!r}: the bonus is unreadable")
            continue
        if re.fullmatch(r"(ST|DX|IQ|HT)\s*([+-]\d+)", item):
            require_giver(where, item, giver, "adv")  # an attribute bonus
            continue
        name = re.split(r"[+-]", item, maxsplit=1)[0] if "+" in item else item.split("-")[0]
        if name.strip() in NAMED_VALUES:
            rest = item[len(name):]
            if not re.fullmatch(r"[+-](\d+|\{level\}([+-](dx|iq|st|ht))?([+-]\d+)?)", rest.replace(" ", ""), re.I):
                R.error(where, f"named modifier {item!r} is unreadable")
            continue
        # a skill bonus: the longest catalog skill name the item starts with
        hits = [s["Name"] for s in cat.skills.values() if item.startswith(s["Name"])]
        if not hits:
            R.error(where, f"modifier item {item!r} names nothing the program knows")
            continue
        rest = item[len(max(hits, key=len)):]
        if not modifier_rest_ok(rest):
            R.error(where, f"modifier item {item!r}: the bonus is unreadable")


def check_prereqs(cat, where, text, kind):
    """kind: 'skill' or 'adv' (the kind of the entry that owns the text)."""
    text = text.strip()
    groups = text.split("}{")
    if len(groups) > 1:
        if not (text.startswith("{") and text.endswith("}")):
            R.error(where, "alternatives must be written {...}{...}")
        groups = [g.lstrip("{").rstrip("}") for g in groups]
    for g in groups:
        for item in g.split("|"):
            item = item.strip()
            up = item.upper()
            if up.startswith("[PICK:"):
                body = item[6:]
                if not body.endswith("]"):
                    R.error(where, f"{item!r} has no closing bracket")
                body = body[:-1]
                p = body.upper().find("FROM:")
                if p < 0 or not body[:p].strip().isdigit():
                    R.error(where, f"{item!r} is no [PICK:n FROM:...] item")
                    continue
                pieces = [x.strip() for x in body[p + 5:].split(DOT)]
                if int(body[:p]) > len(pieces):
                    R.error(where, f"{item!r} asks for more items than it offers")
                for piece in pieces:
                    check_pick_piece(cat, where, piece, kind)
            elif up.startswith("[AD:") or up.startswith("[SKILL:"):
                target = "adv" if up.startswith("[AD:") else "skill"
                if target == ("adv" if kind == "adv" else "skill"):
                    R.error(where, f"{item!r}: [AD:] belongs in a skill's text and [SKILL:] in an advantage's")
                body = item[item.index(":") + 1:].rstrip("]")
                name, _, lvl = body.partition("@")
                check_named(cat, where, name, target, lvl if lvl else None)
            elif re.fullmatch(r"(ST|DX|IQ|HT)@\d+", up):
                pass
            else:
                name, _, lvl = item.partition("@")
                check_named(cat, where, name, kind, lvl if lvl else None)


def check_pick_piece(cat, where, piece, kind):
    for prefix, target in (("SG:", "sgroup"), ("ADG:", "agroup"), ("SC:", "scat"), ("AD:", "adv"), ("SKILL:", "skill")):
        if piece.startswith(prefix):
            name, _, lvl = piece[len(prefix):].partition("@")
            check_named(cat, where, name, target, lvl if lvl and target != "sgroup" and target != "scat" else None)
            return
    if re.fullmatch(r"(ST|DX|IQ|HT)@\d+", piece):
        return
    name, _, lvl = piece.partition("@")
    check_named(cat, where, name, kind, lvl if lvl else None)


def check_rule_texts(cat):
    for s in cat.t["skills"]:
        w = s["_where"] + f" ({s['Name']})"
        typ = s["Type"] or ""
        if typ not in SKILL_TYPES:
            R.error(w, f"unknown skill type {typ!r}")
        if s.get("Defaults"):
            check_defaults(cat, w, s["Defaults"])
        elif typ in ("A", "E", "H"):
            R.error(w, "a maneuver needs defaults")
        if s.get("Modifiers"):
            check_modifiers(cat, w, s["Modifiers"], "skill")
        if s.get("PreRequisites"):
            check_prereqs(cat, w, s["PreRequisites"], "skill")
        if s.get("LevelLimit"):
            check_level_limit(cat, w, s["LevelLimit"])
        if typ in ("M", "P") and not re.search(r"(^|\|)\s*LC:", s.get("Modifiers") or ""):
            R.error(w, "a super power without level costs (LC:a/b)")
        for col in ("MinLevel", "MaxLevel"):
            if s.get(col) and not re.fullmatch(r"\d+", s[col]):
                R.error(w, f"{col} {s[col]!r} is no number")
        if cat.is_spell(s) and typ[:1] != "M":
            R.error(w, "a spell that is not a mental skill")
    for a in cat.t["advdisad"]:
        w = a["_where"] + f" ({a['Name']})"
        if a.get("Modifiers"):
            check_modifiers(cat, w, a["Modifiers"], "adv")
        if a.get("PreRequisites"):
            check_prereqs(cat, w, a["PreRequisites"], "adv")
    for p in cat.t["possessions"]:
        if p.get("PreRequisites"):
            check_prereqs(cat, p["_where"], p["PreRequisites"], "skill")
    for table in ("pcadvdisad", "pcskills"):
        for r in cat.t[table]:
            for item in (r.get("EnhancementsLimitations") or "").split("|"):
                if item and not re.fullmatch(r"[^{}]+\{\s*[+-]?\d+(\.\d+)?%?\s*\}", item):
                    R.error(r["_where"], f"enhancement/limitation {item!r} is not description{{+n%}}")


# --------------------------------------------------------------------------------------------------------------
# Characters, races and templates
# --------------------------------------------------------------------------------------------------------------


def entries(cat, table, pc):
    return [r for r in cat.t[table] if i(r["PCcode"]) == pc]


def same_entry(a, b_, code_col):
    return i(a[code_col]) == i(b_[code_col]) and (a.get("Description") or "").strip().upper() == (
        b_.get("Description") or "").strip().upper()


def check_characters(cat):
    for pc in cat.pcs.values():
        w = pc["_where"] + f" ({pc['Name']})"
        for a in ATTRS:
            if not 1 <= i(pc.get(a)) <= 99:
                R.error(w, f"{a} outside 1..99")
        if b(pc.get("UseAsRace")) and i(pc.get("RaceCode"), -1) != -1:
            R.error(w, "a race built on a race")
        for table in ("pcadvdisad", "pcskills", "pcquirks", "pcpossessions"):
            sv = [r.get("CustomSortValue") for r in entries(cat, table, int(pc["Code"]))]
            if any(v is None for v in sv):
                R.error(w, f"{table} rows without CustomSortValue")
        for r in entries(cat, "pcadvdisad", int(pc["Code"])):
            adv = cat.advs.get(i(r["AdvDisadCode"]))
            if adv and not b(adv.get("MultiLevel")) and i(r["Level"]) != 0:
                R.error(r["_where"], "an advantage that is not multi-level must be stored with level 0")
            if adv and b(adv.get("MultiLevel")):
                lv = i(r["Level"])
                if lv < i(adv.get("MinLevel"), 1) or (adv.get("MaxLevel") and lv > int(adv["MaxLevel"])):
                    R.error(r["_where"], "level outside the advantage's MinLevel..MaxLevel")
        race_code = i(pc.get("RaceCode"), -1)
        if race_code != -1:
            race = cat.pcs.get(race_code)
            if race is None or not b(race.get("UseAsRace")):
                R.error(w, "RaceCode names no race")
                continue
            # a stored character holds its race already applied
            for ra in entries(cat, "pcadvdisad", race_code):
                if not any(same_entry(ra, x, "AdvDisadCode") for x in entries(cat, "pcadvdisad", int(pc["Code"]))):
                    R.error(w, f"lacks the race's advantage {ra['AdvDisadCode']}")
            for rs in entries(cat, "pcskills", race_code):
                if b(rs.get("RacialSkillBonus")):
                    continue
                if not any(same_entry(rs, x, "SkillCode") for x in entries(cat, "pcskills", int(pc["Code"]))):
                    R.error(w, f"lacks the race's skill {rs['SkillCode']}")
            own_quirks = {(q["Description"] or "").strip().upper() for q in entries(cat, "pcquirks", int(pc["Code"]))}
            for rq in entries(cat, "pcquirks", race_code):
                if rq["Description"].strip().upper() not in own_quirks:
                    R.error(w, f"lacks the race's quirk {rq['Description']!r}")
        for line in (pc.get("UserValues") or "").split("\r\n"):
            if line and line.partition("=")[0].strip().upper() not in cat.uvalues:
                R.error(w, f"user value line {line!r} names no user value of the catalog")
    quirk_names = {r["Name"].upper() for r in cat.t["quirks"]}
    for q in cat.t["pcquirks"]:
        if q["Description"].strip().upper() not in quirk_names:
            R.error(q["_where"], f"quirk {q['Description']!r} is not in the quirk catalog")
    for ti in cat.t["pctemplateinfo"]:
        check_template(cat, ti)
    for pc in cat.pcs.values():
        if b(pc.get("UseAsTemplate")) and not any(i(ti["PCcode"]) == int(pc["Code"]) for ti in cat.t["pctemplateinfo"]):
            R.error(pc["_where"], "a template without its pctemplateinfo row")


def split_item(text):
    code, brace, rest = text.partition("{")
    return code.strip(), (rest.strip()[:-1] if brace else "")


def is_group_name(e):
    return (len(e) >= 2 and e[1] == "G") or (len(e) >= 3 and e[2] == "G")


def check_template(cat, ti):
    w = ti["_where"]
    pc = cat.pcs.get(i(ti["PCcode"]))
    if pc is None or not b(pc.get("UseAsTemplate")):
        R.error(w, "PCcode names no template")
        return
    code = int(pc["Code"])
    advs = entries(cat, "pcadvdisad", code)
    skills = entries(cat, "pcskills", code)

    def has(kind, item):
        c, d = split_item(item)
        if not c.isdigit():
            return False
        rows, col = (advs, "AdvDisadCode") if kind in ("A", "D") else (skills, "SkillCode")
        return any(i(r[col]) == int(c) and (not d or (r.get("Description") or "").strip().upper() == d.strip().upper())
                   for r in rows)

    groups = {}
    for line in (ti.get("Groups") or "").split("\r\n"):
        if not line:
            continue
        name, eq, value = line.partition("=")
        if not eq:
            R.error(w, f"group line {line!r} has no '='")
            continue
        groups[name] = value
        kind = name if name in ("PS", "SS", "BS", "S") else re.sub(r"G\d+$", "", name)
        if kind not in KIND_KEYS or (name not in ("PS", "SS", "BS", "S") and not re.fullmatch(r"[A-Z]{1,2}G\d+", name)):
            R.error(w, f"group name {name!r} is neither PS, SS, BS, S nor a kind key + G + number")
        for m in filter(None, value.split("|")):
            if not has(kind, m):
                R.error(w, f"group {name} member {m!r} is no entry of the template")
            if kind == "A" and cat.advs.get(int(split_item(m)[0]), {}).get("InitCost", "0").startswith("-"):
                R.error(w, f"group {name}: {m!r} is a disadvantage")
    # every skill of the template belongs to exactly one of the four skill lists
    for s in skills:
        item = str(s["SkillCode"]) + ("{" + s["Description"].strip() + "}" if (s.get("Description") or "").strip() else "")
        homes = [g for g in ("PS", "SS", "BS", "S") if f"|{item}|" in "|" + groups.get(g, "").strip() + "|"]
        if len(homes) != 1:
            R.error(w, f"template skill {item} is in {len(homes)} of the lists PS, SS, BS, S")
        spell = cat.is_spell(cat.skills.get(i(s["SkillCode"]), {"CategoryCode": None}))
        if homes and spell != (homes[0] == "S"):
            R.error(w, f"template skill {item}: spells belong in S, other skills elsewhere")
    for line in (ti.get("Picks") or "").split("\r\n"):
        if not line:
            continue
        m = re.fullmatch(r"([A-Z]{1,2})\(((?:COST=)?-?\d+)\)=(.+)", line)
        if not m or m.group(1) not in KIND_KEYS:
            R.error(w, f"pick line {line!r} is not KIND(n)=... or KIND(COST=n)=...")
            continue
        kind = m.group(1)
        for e in [x.strip() for x in m.group(3).split("|")]:
            if e.startswith("("):
                mm = re.fullmatch(r"\((?:COST=)?-?\d+\)=(.+)", e)
                if not mm:
                    R.error(w, f"nested pick {e!r} is unreadable")
                    continue
                inner = mm.group(1).split(DOT)
            else:
                inner = [e]
            for x in inner:
                if is_group_name(x):
                    if x not in groups:
                        R.error(w, f"pick line names the missing group {x!r}")
                elif not has(kind, x):
                    R.error(w, f"pick line item {x!r} is no entry of the template")
                elif kind in ("A", "D"):
                    cost = i(cat.advs[int(split_item(x)[0])]["InitCost"])
                    if (kind == "A") != (cost > 0):
                        R.error(w, f"pick line {kind}: {x!r} is of the other kind")


# --------------------------------------------------------------------------------------------------------------
# Point costs of the shipped characters (the model's rules, simplified where the shipped data does not need more)
# --------------------------------------------------------------------------------------------------------------

def mental_cost(diff, rel):
    base = {"E": (-4, [0, 0, 0, 0.5, 1, 2, 4, 6, 8, 10]), "A": (-4, [0, 0, 0.5, 1, 2, 4, 6, 8, 10, 12]),
            "H": (-4, [0, 0.5, 1, 2, 4, 6, 8, 10, 12, 14]), "V": (-4, [0.5, 1, 2, 4, 8, 12, 16, 20, 24, 28])}
    if diff not in base:
        return 0
    lo, table = base[diff]
    if rel < lo:
        return 0
    if rel > 5:
        return table[-1] + (rel - 5) * (4 if diff == "V" else 2)
    return table[rel - lo]


def physical_cost(diff, rel):
    table = {"E": [0, 0, 0.5, 1, 2, 4, 8, 16, 24], "A": [0, 0.5, 1, 2, 4, 8, 16, 24, 32],
             "H": [0.5, 1, 2, 4, 8, 16, 24, 32, 40]}.get(diff)
    if table is None or rel < -3:
        return 0
    if rel > 5:
        return table[-1] + (rel - 5) * 8
    return table[rel + 3]


class Costing:
    def __init__(self, cat, cost_tables, code, race=None):
        self.cat = cat
        self.pc = cat.pcs[code]
        self.code = code
        self.tables = cost_tables
        self.race = race
        # entries whose catalog row is missing cost nothing (and are reported by the reference check)
        self.advs = [a for a in entries(cat, "pcadvdisad", code) if i(a["AdvDisadCode"]) in cat.advs]
        self.skills = [s for s in entries(cat, "pcskills", code) if i(s["SkillCode"]) in cat.skills]
        self.cost_level = {id(s): i(s["Level"]) for s in self.skills}

    def attr(self, a):
        return i(self.pc[a])

    def attribute_costs(self):
        total = 0
        for a in ATTRS:
            level = self.attr(a) - ((self.race.attr(a) - 10) if self.race else 0)
            for adv in self.advs:
                for piece in (self.cat.advs[i(adv["AdvDisadCode"])].get("Modifiers") or "").split("|"):
                    m = re.fullmatch(a + r"([+-]\d+)", piece.replace(" ", ""))
                    if m:
                        level -= int(m.group(1))
            table, slope = self.tables["Cost." + a]
            total += table[0] if level < 1 else table[level - 1] if level <= 20 else table[19] + (level - 20) * slope
        return total

    def bonus_for(self, skill, giver_mods, giver_level):
        best, penalty, factor = 0, 0, 1.0
        name = skill["Name"]
        for item in (giver_mods or "").split("|"):
            item = item.strip()
            up = item.upper()
            if not item or up[:2] in ("E:", "T:", "D:") or up.startswith("LC:"):
                continue
            rest = None
            p = item.find(name)
            if p >= 0 and (p == 0 or item[p - 1] != ":") and not item[p + len(name):p + len(name) + 1].isalpha():
                rest = item[p + len(name):].strip()
            else:
                m = re.match(r"\[(SC|SG):([^\]]+)\](.*)", item, re.I)
                if m and m.group(1).upper() == "SC" and m.group(2).strip().upper() == self.cat.skill_category(skill).upper():
                    rest = m.group(3).strip()
                elif m and m.group(1).upper() == "SG" and int(skill["Code"]) in self.cat.group_members.get(
                        self.cat.sgroups.get(m.group(2).strip().upper()), []):
                    rest = m.group(3).strip()
                elif up.startswith("[SPELLS]") and self.cat.is_spell(skill):
                    rest = item[8:].strip()
                elif up.startswith("[EIDETICAFFECTEDSKILLS]") and self.eidetic(skill):
                    rest = item[23:].strip()
            if rest is None:
                continue
            if rest.lower().startswith("{cost}"):
                div = rest[6:].strip()
                d = int(div[1:]) if div.startswith("/") else 1
                factor = 0 if d < 1 else (100 // d) / 100
                continue
            if rest[1:8].lower() == "{level}":
                rest = rest[0] + str(giver_level) + rest[8:]
            try:
                v = int(float(rest))
            except ValueError:
                continue
            if v < 0:
                penalty += -v
            elif v > best:
                best = v
        return best, penalty, factor

    def eidetic(self, s):
        cname = self.cat.skill_category(s).upper()
        return (len(s["Type"]) == 2 and s["Type"][0] == "M" and not cname.startswith("PSI:")
                and not cname.startswith("SPELLS:") and "TRAINED BY A MASTER" not in (s.get("PreRequisites") or "").upper())

    def best_default(self, entry, cskill):
        best = 0
        for item in (cskill.get("Defaults") or "").split("|"):
            name, off = split_trailing(item.strip())
            if name in ATTRS:
                value = min(self.attr(name), 20)
            else:
                value = 0
                for other in self.skills:
                    oc = self.cat.skills[i(other["SkillCode"])]
                    if other is not entry and oc["Name"].upper() in (name.upper(), name.upper() + "/TL"):
                        value = max(value, self.cost_level[id(other)])
            best = max(best, value + (off or 0))
        return best

    def skill_cost(self, entry):
        cs = self.cat.skills[i(entry["SkillCode"])]
        level, penalty, factor = i(entry["Level"]), 0, 1.0
        bonus = 0
        givers = [(self.cat.advs[i(a["AdvDisadCode"])].get("Modifiers"), i(a["Level"])) for a in self.advs]
        givers += [(self.cat.skills[i(s["SkillCode"])].get("Modifiers"), i(s["Level"])) for s in self.skills]
        for mods, glevel in givers:
            bst, pen, fac = self.bonus_for(cs, mods, glevel)
            bonus += bst
            penalty += pen
            factor = fac if fac != 1.0 else factor
        if bonus > 0:
            level -= bonus
        level += penalty
        if self.race:
            for rs in self.race.skills:
                if same_entry(rs, entry, "SkillCode") and b(rs.get("RacialSkillBonus")):
                    level -= max(i(rs["Level"]) - 10, 0)
        self.cost_level[id(entry)] = level
        typ = cs["Type"]
        if len(typ) == 2:
            attr = {"M": "IQ", "I": "HT", "J": "ST", "S": "ST", "H": "HT"}.get(typ[0], "DX")
            mental = typ[0] in "MIJ"
            table = (lambda rel: mental_cost(typ[1], rel)) if mental else (lambda rel: physical_cost(typ[1], rel))
            a = self.attr(attr)
            saving = table(self.best_default(entry, cs) - penalty - a) if cs.get("Defaults") else 0
            cost = table(level - a) - saving
        elif typ in ("M", "P"):
            rel = level - self.attr("IQ" if typ == "M" else "DX")
            base = 0 if rel < -4 else [0.5, 1, 2, 4, 8, 12, 16, 20, 24, 28, 32, 36][rel + 4] if rel <= 7 else 36 + (rel - 7) * 4
            cost = base
        else:
            d = level - (self.best_default(entry, cs) or self.attr("DX"))
            steps = {"A": [0.5, 1, 2, 4], "H": [1, 2, 4, 6], "E": [0.5, 1, 2, 3]}[typ]
            cost = 0 if d < 1 else steps[d - 1] if d <= 4 else {"E": 3 + (d - 4), "A": 4 + 2 * (d - 4), "H": 6 + 2 * (d - 4)}[typ]
        if b(self.pc.get("UseAsRace")) and b(entry.get("RacialSkillBonus")):
            cost /= 2
        elif self.race:
            for rs in self.race.skills:
                if same_entry(rs, entry, "SkillCode") and not b(rs.get("RacialSkillBonus")):
                    cost -= self.race.skill_cost(rs)
        return 0 if cost < 0 else cost * factor

    def adv_cost(self, entry):
        ca = self.cat.advs[i(entry["AdvDisadCode"])]
        if self.race:
            for ra in self.race.advs:
                if same_entry(ra, entry, "AdvDisadCode") and (not b(ca["MultiLevel"]) or i(ra["Level"]) == i(entry["Level"])):
                    return 0
        level = i(entry["Level"])
        if not b(ca["MultiLevel"]):
            cost = i(ca["InitCost"])
        elif b(ca.get("UseComplexCosts")):
            costs = [int(x) if re.fullmatch(r"\s*-?\d+\s*", x) else 0
                     for x in ca["ComplexCosts"].split("..")[0].strip().rstrip("|").split("|")]
            cost = costs[level - 1] if level <= len(costs) else costs[-1] + (costs[-1] - costs[-2]) * (level - len(costs))
        else:
            cost = (level - 1) * i(ca.get("CostPerLevel")) + i(ca["InitCost"])
        pct = sum(float(m) for m in re.findall(r"\{\s*([+-]?\d+(?:\.\d+)?)%?\s*\}", entry.get("EnhancementsLimitations") or ""))
        if pct and b(ca.get("SupportEnhancementsLimits")):
            cost += round(cost * max(pct, -75) / 100)
        for item in (ca.get("Modifiers") or "").upper().split("|"):
            if item.strip().startswith("[IFCASE:"):
                _, _, cases = item.strip()[8:].rstrip("]").partition(":")
                for c in cases.split(DOT):
                    n, _, v = c.partition("@")
                    if int(n) == i(self.pc.get("SocietyLiteracy"), 2):
                        cost = int(v)
                        break
        for a in self.advs:
            if "[!" + ca["Name"].upper() + "]" in (self.cat.advs[i(a["AdvDisadCode"])].get("Modifiers") or "").upper():
                cost = 0
        if self.race:
            for ra in self.race.advs:
                if same_entry(ra, entry, "AdvDisadCode"):
                    r = self.race.adv_cost(ra)
                    cost = max(cost - r, 0) if r > 0 else min(cost - r, 0) if r < 0 else cost
        return cost

    def total(self):
        attrs = self.attribute_costs()
        skills = 0
        for _ in range(5):  # the cost run repeats until no paid level changes
            before = dict(self.cost_level)
            skills = sum(self.skill_cost(s) for s in self.skills)
            if before == self.cost_level:
                break
        advs = dis = 0
        if self.race:
            rt = int(self.race.total()[0])
            advs, dis = (rt, 0) if rt > 0 else (0, rt)
        for a in self.advs:
            c = self.adv_cost(a)
            if c > 0:
                advs += c
            else:
                dis += c
        quirks = -len(entries(self.cat, "pcquirks", self.code))
        return attrs + skills + advs + dis + quirks, (attrs, skills, advs, dis, quirks)


def check_costs(cat, cost_tables):
    if not cost_tables:
        return
    for pc in cat.pcs.values():
        race = Costing(cat, cost_tables, i(pc["RaceCode"])) if i(pc.get("RaceCode"), -1) != -1 else None
        total, parts = Costing(cat, cost_tables, int(pc["Code"]), race).total()
        print(f"  {pc['Name']}: {total:g} of {pc['PointTotal']} points "
              f"(attributes {parts[0]:g}, skills {parts[1]:g}, advantages {parts[2]}, disadvantages {parts[3]}, "
              f"quirks {parts[4]})")
        if total > i(pc["PointTotal"]):
            R.error(pc["_where"], f"{pc['Name']} spends {total:g} of {pc['PointTotal']} points")


# --------------------------------------------------------------------------------------------------------------
# Cost files and the list of settings
# --------------------------------------------------------------------------------------------------------------


def read_cost_files(folder):
    out = {}
    for name, n in (("Cost.ST", 20), ("Cost.DX", 20), ("Cost.IQ", 20), ("Cost.HT", 20), ("Cost.EnhST", 30)):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            R.error(path, "is missing")
            continue
        raw = open(path, "rb").read()
        if not raw.endswith(b"\r\n") or re.search(rb"(?<!\r)\n", raw):
            R.error(path, "lines must end with CR LF")
        lines = raw.decode("ascii").split("\r\n")[:-1]
        if len(lines) != n + 1:
            R.error(path, f"holds {len(lines)} lines, wants {n} levels and a slope")
            continue
        try:
            values = [float(v.strip()) for v in lines]
        except ValueError:
            R.error(path, "holds a line that is no number with '.' decimals")
            continue
        costs, slope = values[:n], values[n]
        if any(b_ <= a for a, b_ in zip(costs, costs[1:])) or slope <= 0:
            R.error(path, "costs do not rise with every level")
        out[name] = (costs, slope)
    return out


def main():
    parser = argparse.ArgumentParser(description="Checks the shipped program data.")
    parser.add_argument("--layouts-from", required=True, metavar="TOOL",
                        help="the program's qiro_build_settings, which writes the table layouts")
    parser.add_argument("data", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the data folder (default: the one this script lies in)")
    arguments = parser.parse_args()
    read_layouts(os.path.abspath(arguments.layouts_from))
    data = os.path.abspath(arguments.data)
    os.chdir(data)
    cost_tables = read_cost_files("program")
    settings = read_csv(os.path.join("settings", "Settings.csv"), SETTINGS_SCHEMA, "settings")
    if not any(r.get("name") == "Default" and r.get("directory") == "Default" for r in settings):
        R.error("settings/Settings.csv", "has no row Default in directory Default")
    ids = [r.get("setting_id") for r in settings]
    if len(set(ids)) != len(ids):
        R.error("settings/Settings.csv", "repeats a setting_id")
    for s in settings:
        for col in ("setting_id", "name", "directory"):
            if not s.get(col):
                R.error(s["_where"], f"{col} is empty")
        if s.get("default_tl") and not re.fullmatch(r"\d+|16\+", s["default_tl"]):
            R.error(s["_where"], "default_tl is no tech level")
        folder = os.path.join("settings", s.get("directory") or "")
        if not os.path.isdir(folder):
            R.error(s["_where"], f"folder {folder} is missing")
            continue
        print(f"setting {s['name']}:")
        cat = Catalog(s["name"], load_setting(folder))
        check_references(cat)
        check_complex(cat)
        check_rule_texts(cat)
        check_characters(cat)
        check_costs(cat, cost_tables)
        if s["name"] == "Default":
            for n in REQUIRED_SKILLS:
                if not cat.skill(n):
                    R.error(folder, f"lacks the skill {n}, which the derived values name")
            if not any(r["Name"] == SAMPLE_CHARACTER for r in cat.t["pcinfo"]):
                R.error(folder, f"lacks the character {SAMPLE_CHARACTER!r}")
            types = {r["Type"] for r in cat.t["skills"]}
            for missing in sorted(SKILL_TYPES - types):
                R.error(folder, f"no skill of type {missing}")
        counts = ", ".join(f"{t} {len(rows)}" for t, rows in sorted(cat.t.items()) if rows)
        print(f"  rows: {counts}")
    for e in R.errors:
        print("ERROR " + e)
    print(f"{len(R.errors)} problem(s) found")
    return 1 if R.errors else 0


if __name__ == "__main__":
    sys.exit(main())
