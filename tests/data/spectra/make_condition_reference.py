#!/usr/bin/python3
"""Writes reference_conditions_tcs.txt: the CIE test colour samples on 5, 10
and 20 nm grids, with the XYZ and CIE L*a*b* that ArgyllCMS spec2cie computes
under several illuminants and both CIE observers.

Input:  /usr/share/colord/ref/CIE-TCS.sp (Debian package colord-data), the same
        15 spectra and sets as make_reference_lab.py beside this file.
Tool:   spec2cie (Debian package argyll), run as
        spec2cie -i ILLUMINANT -o OBSERVER -n in.ti3 out.ti3
        once per condition and set, with a perfect reflector (1.0 at every
        wavelength) as an extra sample.
L*a*b*: spec2cie's own L*a*b* columns are taken against the D50 / 2 degree
        white whatever the condition (or against its own white in extra
        columns for some illuminants only), so L*a*b* is worked out here from
        the tool's XYZ, against the XYZ the tool gives the perfect reflector in
        the same run, with the CIE formulas (epsilon 216/24389, kappa 24389/27).

Run from anywhere: /usr/bin/python3 tests/data/spectra/make_condition_reference.py
"""
from fractions import Fraction
import os
import sys
import tempfile

from make_reference_lab import SETS, SOURCE, package_version, read_tcs, run_spec2cie

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "reference_conditions_tcs.txt")

# Condition name as the tests spell it, spec2cie's illuminant and observer words.
CONDITIONS = [
    ("D50/2", "D50", "1931_2"),
    ("D50/10", "D50", "1964_10"),
    ("D65/2", "D65", "1931_2"),
    ("D65/10", "D65", "1964_10"),
    ("A/2", "A", "1931_2"),
    ("A/10", "A", "1964_10"),
    ("C/2", "C", "1931_2"),
    ("F5/2", "F5", "1931_2"),
    ("F8/10", "F8", "1964_10"),
    ("F10/2", "F10", "1931_2"),
]

EPSILON = Fraction(216, 24389)
KAPPA = Fraction(24389, 27)


def compress(t):
    return t ** (1.0 / 3.0) if t > EPSILON else (float(KAPPA) * t + 16.0) / 116.0


def lab_of(xyz, white):
    fx, fy, fz = (compress(v / w) for v, w in zip(xyz, white))
    return 116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)


def xyz_of(row):
    return [float(row[f]) for f in ("XYZ_X", "XYZ_Y", "XYZ_Z")]


def main():
    samples = read_tcs(SOURCE)
    white = ("WHITE", {nm: "1.0" for nm in range(300, 900, 5)})
    with tempfile.TemporaryDirectory() as workdir, open(OUTPUT, "w", encoding="ascii") as out:
        out.write(
            "# XYZ and CIE L*a*b* of the 15 CIE test colour samples under several\n"
            "# illuminants and observers, taken on several wavelength grids and ranges.\n"
            "#\n"
            "# Provenance\n"
            "#   spectra:  %s (Debian package colord-data %s),\n"
            "#             measured reflectance factors, 360..830 nm in 5 nm steps; each set\n"
            "#             below takes the published values at its own wavelengths\n"
            "#   tool:     spec2cie from ArgyllCMS (Debian package argyll %s)\n"
            "#   command:  spec2cie -i ILLUMINANT -o OBSERVER -n in.ti3 out.ti3, one run per\n"
            "#             set and condition, with a perfect reflector as an extra sample\n"
            "#   L*a*b*:   from the tool's XYZ against the XYZ it gives the perfect reflector\n"
            "#             in the same run (CIE formulas, epsilon 216/24389, kappa 24389/27)\n"
            "#   script:   make_condition_reference.py beside this file writes this file anew\n"
            "#\n"
            "# \"white CONDITION X Y Z\": the tool's XYZ of the perfect reflector (5 nm, 380-780).\n"
            "# \"set NAME FIRST LAST STEP\" starts a set (wavelengths in nm), followed by\n"
            "# \"spectrum SAMPLE R...\" lines, the reflectance factors (1.0 = perfect white)\n"
            "# from FIRST to LAST nm, and \"lab CONDITION SAMPLE L* a* b* X Y Z\" lines.\n"
            "# CONDITION is ILLUMINANT/OBSERVER with the observer's field of view in degrees.\n"
            % (SOURCE, package_version("colord-data"), package_version("argyll")))
        for condition, illuminant, observer in CONDITIONS:
            rows = run_spec2cie([white], 380, 780, 5, workdir, illuminant, observer)
            out.write("white %s %s\n" % (condition, " ".join("%g" % v for v in xyz_of(rows[0]))))
        for name, source, first, last, step in SETS:
            if source != "tcs":
                continue
            grid = range(first, last + 1, step)
            out.write("set %s %d %d %d\n" % (name, first, last, step))
            for sample, values in samples:
                out.write(" ".join(["spectrum", sample] + [values[nm] for nm in grid]) + "\n")
            for condition, illuminant, observer in CONDITIONS:
                rows = run_spec2cie(samples + [white], first, last, step, workdir, illuminant,
                                    observer)
                reference_white = xyz_of(rows[-1])
                for (sample, _), row in zip(samples, rows):
                    xyz = xyz_of(row)
                    lab = lab_of(xyz, reference_white)
                    out.write("lab %s %s %s %s\n" % (condition, sample,
                                                     " ".join("%.4f" % v for v in lab),
                                                     " ".join("%g" % v for v in xyz)))
    print("wrote", OUTPUT)


if __name__ == "__main__":
    sys.exit(main())
