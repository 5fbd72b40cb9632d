#!/usr/bin/python3
"""Writes cie_tables.h beside this script: the CIE colour-matching functions and
illuminants the colorimetry computes with, 380..780 nm in 5 nm steps, as C++
constants, so that neither the build nor the program needs the data files.

Input (Debian package colord-data):
  /usr/share/colord/cmf/CIE1931-2deg-XYZ.cmf     CIE 1931 2 degree observer
  /usr/share/colord/cmf/CIE1964-10deg-XYZ.cmf    CIE 1964 10 degree observer
  /usr/share/colord/illuminant/CIE-*.sp          relative spectral power
Each value is copied as the file writes it, at the file's own 5 nm points (CIE-A
is tabulated every 1 nm; its 5 nm points are taken). CIE-B ends at 770 nm; its
775 and 780 nm entries repeat the 770 nm value, the nearest one.

Run from anywhere (needs clang-format): /usr/bin/python3 chartkit/colorimetry/make_cie_tables.py
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "cie_tables.h")
PACKAGE = "colord-data"
CMF_DIR = "/usr/share/colord/cmf"
ILLUMINANT_DIR = "/usr/share/colord/illuminant"
START_NM, END_NM, STEP_NM = 380, 780, 5
GRID = list(range(START_NM, END_NM + 1, STEP_NM))

# Observer name, file, description.
OBSERVERS = [
    ("2", "CIE1931-2deg-XYZ.cmf", "CIE 1931 standard colorimetric observer (2 degree)"),
    ("10", "CIE1964-10deg-XYZ.cmf", "CIE 1964 supplementary standard colorimetric observer (10 degree)"),
]

# Illuminant name, description; the file is CIE-<name>.sp.
ILLUMINANTS = [
    ("A", "CIE standard illuminant A (tungsten filament, 2856 K)"),
    ("B", "CIE illuminant B (direct sunlight, superseded)"),
    ("C", "CIE illuminant C (average daylight, superseded)"),
    ("D50", "CIE daylight illuminant D50"),
    ("D55", "CIE daylight illuminant D55"),
    ("D65", "CIE standard illuminant D65"),
    ("D93", "daylight illuminant D93 (9300 K)"),
    ("E", "equal-energy illuminant E"),
    ("F1", "CIE fluorescent illuminant F1 (standard, daylight)"),
    ("F2", "CIE fluorescent illuminant F2 (standard, cool white)"),
    ("F3", "CIE fluorescent illuminant F3 (standard, white)"),
    ("F4", "CIE fluorescent illuminant F4 (standard, warm white)"),
    ("F5", "CIE fluorescent illuminant F5 (standard, daylight)"),
    ("F6", "CIE fluorescent illuminant F6 (standard, light white)"),
    ("F7", "CIE fluorescent illuminant F7 (broad-band, D65 simulator)"),
    ("F8", "CIE fluorescent illuminant F8 (broad-band, D50 simulator)"),
    ("F9", "CIE fluorescent illuminant F9 (broad-band, cool white deluxe)"),
    ("F10", "CIE fluorescent illuminant F10 (three narrow bands, 5000 K)"),
    ("F11", "CIE fluorescent illuminant F11 (three narrow bands, 4000 K)"),
    ("F12", "CIE fluorescent illuminant F12 (three narrow bands, 3000 K)"),
]


def read_cgats(path):
    """Keywords and data rows (lists of value texts) of a one-table CGATS file."""
    keywords, rows, in_data = {}, [], False
    for line in open(path, encoding="ascii").read().splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "BEGIN_DATA":
            in_data = True
        elif words[0] == "END_DATA":
            in_data = False
        elif in_data:
            rows.append(words)
        elif len(words) == 2:
            keywords[words[0]] = words[1].strip('"')
    return keywords, rows


def wavelengths(keywords, count):
    """The file's wavelengths from SPECTRAL_START_NM, SPECTRAL_END_NM, SPECTRAL_BANDS."""
    start = float(keywords["SPECTRAL_START_NM"])
    end = float(keywords["SPECTRAL_END_NM"])
    bands = int(keywords["SPECTRAL_BANDS"])
    if bands != count or bands < 2:
        raise SystemExit("band count and values disagree")
    step = (end - start) / (bands - 1)
    return [start + step * i for i in range(bands)]


def on_grid(path, row, keywords, hold_beyond_end=False):
    """The row's value texts at the 5 nm grid points."""
    at = {}
    for nm, value in zip(wavelengths(keywords, len(row)), row):
        if abs(nm - round(nm)) < 1e-6:
            at[int(round(nm))] = value
    values = []
    for nm in GRID:
        if nm not in at:
            last = max(w for w in at if w < nm)
            if not hold_beyond_end or any(w > nm for w in at):
                raise SystemExit("%s has no value at %d nm" % (path, nm))
            at[nm] = at[last]
        values.append(at[nm])
    return values


def array(values):
    lines, line = [], "         "
    for text in values:
        item = " " + text + ","
        if len(line) + len(item) > 99:
            lines.append(line)
            line = "         "
        line += item
    lines.append(line)
    return "{{\n" + "\n".join(lines) + "\n     }}"


def main():
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", PACKAGE],
                             capture_output=True, text=True, check=True).stdout
    observers = []
    for name, file, description in OBSERVERS:
        path = os.path.join(CMF_DIR, file)
        keywords, rows = read_cgats(path)
        if len(rows) != 3:
            raise SystemExit("%s: expected three rows (x, y, z)" % path)
        observers.append((name, description, path, [on_grid(path, r, keywords) for r in rows]))
    illuminants = []
    for name, description in ILLUMINANTS:
        path = os.path.join(ILLUMINANT_DIR, "CIE-%s.sp" % name)
        keywords, rows = read_cgats(path)
        if len(rows) != 1:
            raise SystemExit("%s: expected one row" % path)
        illuminants.append((name, description, path, on_grid(path, rows[0], keywords, name == "B")))

    with open(OUTPUT, "w", encoding="ascii") as out:
        out.write("""// CIE colour-matching functions and illuminants, 380 nm to 780 nm in 5 nm steps.
//
// Generated by make_cie_tables.py beside this file; do not edit by hand.
// Source: Debian package %s %s, the files named in each entry: the CIE
// 1931 2 degree and 1964 10 degree colour-matching functions (%s/)
// and the illuminants' relative spectral power (%s/).
// Values are copied as the files write them, at their own 5 nm points (CIE-A.sp
// is tabulated every 1 nm; its 5 nm points are taken). CIE-B.sp ends at 770 nm:
// its 775 and 780 nm entries repeat the 770 nm value.
#pragma once

#include <array>

namespace chartkit::cie_tables {

/// The Debian package and version the tables were generated from.
inline constexpr const char* kSourcePackage = "%s %s";

inline constexpr int kStartNm = %d;
inline constexpr int kStepNm = %d;
inline constexpr int kCount = %d;

using Row = std::array<double, kCount>;

struct ObserverTable {
    const char* name;        ///< field of view in degrees, "2" or "10"
    const char* description;
    const char* source;      ///< the data file the values come from
    std::array<Row, 3> cmf;  ///< x-bar, y-bar, z-bar
};

struct IlluminantTable {
    const char* name;        ///< "D65", "F11" ...
    const char* description;
    const char* source;      ///< the data file the values come from
    Row power;               ///< relative spectral power, on the file's scale
};

""" % (PACKAGE, version, CMF_DIR, ILLUMINANT_DIR, PACKAGE, version, START_NM, STEP_NM,
       len(GRID)))
        out.write("inline constexpr std::array<ObserverTable, %d> kObservers = {{\n" % len(observers))
        for name, description, path, rows in observers:
            out.write('    {"%s",\n     "%s",\n     "%s",\n     {{' % (name, description, path))
            out.write(",\n      ".join(array(r) for r in rows))
            out.write("}}},\n")
        out.write("}};\n\n")
        out.write("inline constexpr std::array<IlluminantTable, %d> kIlluminants = {{\n"
                  % len(illuminants))
        for name, description, path, row in illuminants:
            out.write('    {"%s",\n     "%s",\n     "%s",\n     %s},\n'
                      % (name, description, path, array(row)))
        out.write("}};\n\n} // namespace chartkit::cie_tables\n")
    # The project's layout (.clang-format above this folder), so that formatting
    # the sources leaves the generated file as it is.
    subprocess.run(["clang-format", "-i", OUTPUT], check=True)
    print("wrote", OUTPUT)


if __name__ == "__main__":
    sys.exit(main())
