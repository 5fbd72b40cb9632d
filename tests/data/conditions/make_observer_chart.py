#!/usr/bin/python3
"""Writes observer_10_measurement.it8: a print measurement as real IT8.7/4
files from a spectrophotometer have it, 41 bands from 380 to 780 nm, with its
XYZ and L*a*b* under D50 and the CIE 1964 10 degree observer, the header
stating OBSERVER "10".

Spectra: made up here from a simple print model, paper times the
           transmittance of cyan, magenta, yellow and black ink films whose
           densities follow smooth bands; 6 x 6 x 6 CMY steps and a black ramp,
           226 patches, reflectance factors to four decimals.
XYZ:     ArgyllCMS spec2cie (Debian package argyll), run as
           spec2cie -i D50 -o 1964_10 -n in.ti3 out.ti3
         with a perfect reflector as an extra sample; the file keeps three
         decimals, as instruments write them.
L*a*b*:  from the tool's XYZ against the XYZ it gives the perfect reflector in
         the same run (CIE formulas, epsilon 216/24389, kappa 24389/27).

Run from anywhere: /usr/bin/python3 tests/data/conditions/make_observer_chart.py
"""
import math
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "spectra"))

from make_condition_reference import lab_of, xyz_of  # noqa: E402
from make_reference_lab import package_version, run_spec2cie  # noqa: E402

OUTPUT = os.path.join(HERE, "observer_10_measurement.it8")
GRID = list(range(380, 781, 10))
STEPS = [0, 20, 40, 60, 80, 100]


def band(nm, centre, width):
    return math.exp(-((nm - centre) / width) ** 2)


def ink_densities(nm):
    cyan = 1.35 * band(nm, 625, 75) + 0.08
    magenta = 1.25 * band(nm, 540, 42) + 0.12 * band(nm, 430, 40) + 0.05
    yellow = 1.15 / (1.0 + math.exp((nm - 495) / 14.0)) + 0.03
    black = 1.55 - 0.0004 * (nm - 380)
    return cyan, magenta, yellow, black


def paper(nm):
    return 0.885 - 0.11 * math.exp(-(nm - 380) / 28.0) + 0.00002 * (nm - 560)


def spectrum(c, m, y, k):
    values = {}
    for nm in GRID:
        dc, dm, dy, dk = ink_densities(nm)
        density = (c * dc + m * dm + y * dy + k * dk) / 100.0
        values[nm] = "%.4f" % (paper(nm) * 10 ** -density)
    return values


def patches():
    result = []
    for c in STEPS:
        for m in STEPS:
            for y in STEPS:
                result.append(((c, m, y, 0), spectrum(c, m, y, 0)))
    for k in range(10, 101, 10):
        result.append(((0, 0, 0, k), spectrum(0, 0, 0, k)))
    return result


def main():
    samples = patches()
    white = ("WHITE", {nm: "1.0" for nm in GRID})
    with tempfile.TemporaryDirectory() as workdir:
        rows = run_spec2cie([(str(i), v) for i, (_, v) in enumerate(samples)] + [white],
                            GRID[0], GRID[-1], 10, workdir, "D50", "1964_10")
    reference_white = xyz_of(rows[-1])
    fields = (["SAMPLE_ID", "SAMPLE_NAME", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "XYZ_X",
               "XYZ_Y", "XYZ_Z", "LAB_L", "LAB_A", "LAB_B"] +
              ["SPECTRAL_NM_%d" % nm for nm in GRID])
    with open(OUTPUT, "w", encoding="ascii") as out:
        out.write("CGATS.17\n")
        out.write("ORIGINATOR \"make_observer_chart.py (spec2cie from argyll %s)\"\n"
                  % package_version("argyll"))
        out.write("DESCRIPTOR \"Print model spectra, XYZ and L*a*b* under D50, 10 degree\"\n")
        out.write("MEASUREMENT_SOURCE \"Illumination=D50 ObserverAngle=10 WhiteBase=Abs\"\n")
        out.write("OBSERVER \"10\"\n")
        out.write("ILLUMINANT \"D50\"\n")
        out.write("NUMBER_OF_FIELDS %d\nBEGIN_DATA_FORMAT\n%s\nEND_DATA_FORMAT\n"
                  % (len(fields), " ".join(fields)))
        out.write("NUMBER_OF_SETS %d\nBEGIN_DATA\n" % len(samples))
        for number, ((cmyk, values), row) in enumerate(zip(samples, rows), 1):
            xyz = xyz_of(row)
            lab = lab_of(xyz, reference_white)
            name = "C%dM%dY%dK%d" % cmyk
            out.write(" ".join([str(number), name] + [str(v) for v in cmyk] +
                               ["%.3f" % v for v in xyz] + ["%.3f" % v for v in lab] +
                               [values[nm] for nm in GRID]) + "\n")
        out.write("END_DATA\n")
    print("wrote", OUTPUT)


if __name__ == "__main__":
    sys.exit(main())
