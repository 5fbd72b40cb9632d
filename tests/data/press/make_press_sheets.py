#!/usr/bin/python3
"""Writes the press sheets of tests/data/press/ and the reference figures the
press-control tests check against, each computed here with other code than
the project's.

Sheets: printed colour control wedges made from spectra by a spectral model
(a Yule-Nielsen (n = 1.5) spectral Neugebauer print of four inks on paper, each ink's
dots grown by a tone value increase curve), 380-730 nm every 10 nm as press
spectrophotometers report them, with the XYZ and CIE L*a*b* (D50, 2 degree)
python3-colormath computes from the same spectra:

  wedge_reference.it8   the ISO 12647-7 wedge layout (the 72 patches of the
                        Fogra Media Wedge V3, ArgyllCMS's FograStrip3.ti1 in
                        Debian's argyll-ref) as the reference print
  wedge_pass.it8        the same wedge printed a little off (paper, ink
                        strengths, dot gain): within the ISO 12647-7 preset
  wedge_fail.it8        magenta tone value +5 % (dot area) at 40 %, cyan ink
                        weaker: outside it
  idealliance_reference.it8, idealliance_sheet.it8
                        a wedge with the IDEAlliance 2013 ramps and greys

Reference figures, in reference_figures.txt, one per line:

  product STATUS FILTER NM VALUE
      colormath.density_standards' ANSI Status A, M, T, E products (red,
      green, blue) and ISO visual (status "ISO", filter "visual"), 340-830 nm,
      peak 100, as colormath ships them
  density SHEET SAMPLE_ID STATUS RED GREEN BLUE VISUAL
      absolute densities from python3-colormath's ANSI Status A, M, T, E and
      ISO visual products (colormath.density.ansi_density) of the sheet's
      spectrum, held at its end values from 340 to 830 nm as colormath's
      tables need
  tvi SHEET STATUS INK NOMINAL TVI
      Murray-Davies TVI from those densities: 100 (1 - 10^-(Dt - Dp)) /
      (1 - 10^-(Ds - Dp)) - nominal, cyan red, magenta green, yellow blue,
      black visual
  verdict SHEET PRESET RULE VALUE OUTCOME
      the preset's rules against the reference sheet, from the files'
      L*a*b*: CIEDE2000 by colormath (color_diff_matrix.delta_e_cie2000),
      dCh the same with kL = 1e12 (its lightness term vanishes), dH*ab as
      sqrt(dE*ab^2 - dL*^2 - dC*^2)
  colverify SHEET SAMPLE_ID DE
      the dE*ab of ArgyllCMS colverify -N (each file normalised to its white
      XYZ) between the reference and the sheet, from the files' XYZ

Run from anywhere: /usr/bin/python3 tests/data/press/make_press_sheets.py
(needs python3-colormath, python3-numpy, argyll and argyll-ref).
"""
import math
import os
import re
import subprocess
import tempfile

import numpy
from colormath import density, density_standards
from colormath.color_conversions import convert_color
from colormath.color_diff_matrix import delta_e_cie2000
from colormath.color_objects import LabColor, SpectralColor, XYZColor

HERE = os.path.dirname(os.path.abspath(__file__))
WAVELENGTHS = list(range(380, 740, 10))
WEDGE = "/usr/share/color/argyll/ref/FograStrip3.ti1"
STATUSES = {
    "A": ("ANSI_STATUS_A_RED", "ANSI_STATUS_A_GREEN", "ANSI_STATUS_A_BLUE"),
    "M": ("ANSI_STATUS_M_RED", "ANSI_STATUS_M_GREEN", "ANSI_STATUS_M_BLUE"),
    "T": ("ANSI_STATUS_T_RED", "ANSI_STATUS_T_GREEN", "ANSI_STATUS_T_BLUE"),
    "E": ("ANSI_STATUS_E_RED", "ANSI_STATUS_E_GREEN", "ANSI_STATUS_E_BLUE"),
}


def gauss(nm, centre, width):
    return math.exp(-(((nm - centre) / width) ** 2))


class Press:
    """One print: paper, the inks' optical densities, dot gain per ink."""

    def __init__(self, paper_shift=0.0, strengths=(1, 1, 1, 1), gain=(5, 5, 5, 6),
                 bump=(0, 0, 0, 0), yule_nielsen=1.5):
        self.paper_shift = paper_shift
        self.strengths = strengths
        self.gain = gain  # TVI in % of dot area at 50 %
        self.bump = bump  # % of dot area added at 40 %, tapering to 0 at 0 and 100
        self.n = yule_nielsen

    def paper(self, nm):
        return 0.885 - 0.075 * gauss(nm, 380, 45) + self.paper_shift * (nm - 555) / 175

    def ink_density(self, ink, nm):
        shapes = (
            1.65 * gauss(nm, 650, 75) + 0.45 * gauss(nm, 560, 45) + 0.05,
            1.75 * gauss(nm, 540, 42) + 0.30 * gauss(nm, 440, 45) + 0.03,
            1.30 / (1 + math.exp((nm - 495) / 11)) + 0.02,
            1.75 - 0.15 * (nm - 380) / 350,
        )
        return shapes[ink] * self.strengths[ink]

    def dot_area(self, ink, nominal):
        n = nominal / 100
        grown = n + self.gain[ink] / 100 * 4 * n * (1 - n) + self.bump[ink] / 100 * n * (1 - n) / 0.24
        return min(max(grown, 0.0), 1.0)

    def reflectance(self, cmyk):
        areas = [self.dot_area(i, v) for i, v in enumerate(cmyk)]
        spectrum = []
        for nm in WAVELENGTHS:
            total = 0.0
            for combination in range(16):
                weight = 1.0
                optical = 0.0
                for ink in range(4):
                    on = combination >> ink & 1
                    weight *= areas[ink] if on else 1 - areas[ink]
                    if on:
                        optical += self.ink_density(ink, nm)
                total += weight * (self.paper(nm) * 10 ** -optical) ** (1 / self.n)
            spectrum.append(total ** self.n)
        return spectrum


def wedge_values():
    """The CMYK of the 72 patches of FograStrip3.ti1, in its order."""
    values = []
    with open(WEDGE) as wedge:
        inside = False
        for line in wedge:
            words = line.split()
            if words[:1] == ["BEGIN_DATA"]:
                inside = True
            elif words[:1] == ["END_DATA"]:
                break
            elif inside and words:
                values.append([float(v) for v in words[1:5]])
    assert len(values) == 72
    return values


def idealliance_values():
    values = [[0, 0, 0, 0]]
    for ink in range(3):
        for tint in (100, 75, 50, 25, 10):
            patch = [0, 0, 0, 0]
            patch[ink] = tint
            values.append(patch)
    for tint in (100, 90, 75, 50, 25, 10, 3):
        values.append([0, 0, 0, tint])
    for grey in ((3, 2.24), (10, 7.46), (25, 18.88), (50, 40), (75, 66.12), (90, 85.34)):
        values.append([grey[0], grey[1], grey[1], 0])
    values += [[100, 100, 0, 0], [100, 0, 100, 0], [0, 100, 100, 0]]
    return values


def colormath_spectrum(spectrum):
    """SpectralColor over colormath's 340-830 nm, the ends held."""
    values = {}
    for nm in range(340, 840, 10):
        clamped = min(max(nm, WAVELENGTHS[0]), WAVELENGTHS[-1])
        values["spec_%dnm" % nm] = spectrum[WAVELENGTHS.index(clamped)]
    return SpectralColor(observer="2", illuminant="d50", **values)


def colorimetry(spectrum):
    xyz = convert_color(colormath_spectrum(spectrum), XYZColor)
    lab = convert_color(xyz, LabColor)
    return [100 * xyz.xyz_x, 100 * xyz.xyz_y, 100 * xyz.xyz_z], [lab.lab_l, lab.lab_a, lab.lab_b]


def densities(spectrum, status):
    colour = colormath_spectrum(spectrum)
    rows = [getattr(density_standards, name) for name in STATUSES[status]]
    rows.append(density_standards.ISO_VISUAL)
    return [density.ansi_density(colour, row) for row in rows]


def number(value, decimals):
    return "%.*f" % (decimals, value)


def write_sheet(path, title, cmyk, sheet):
    fields = (["SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "XYZ_X", "XYZ_Y", "XYZ_Z",
               "LAB_L", "LAB_A", "LAB_B"] + ["SPECTRAL_NM_%d" % nm for nm in WAVELENGTHS])
    lines = ["CGATS.17", 'ORIGINATOR "tests/data/press/make_press_sheets.py"',
             'DESCRIPTOR "%s"' % title,
             'MEASUREMENT_SOURCE "Illumination=D50 ObserverAngle=2 WhiteBase=Abs Filter=No"',
             "NUMBER_OF_FIELDS %d" % len(fields), "BEGIN_DATA_FORMAT", "\t".join(fields),
             "END_DATA_FORMAT", "NUMBER_OF_SETS %d" % len(cmyk), "BEGIN_DATA"]
    for i, (device, patch) in enumerate(zip(cmyk, sheet)):
        row = [str(i + 1)] + [number(v, 2) for v in device]
        row += [number(v, 4) for v in patch["xyz"]] + [number(v, 4) for v in patch["lab"]]
        row += [number(v, 5) for v in patch["spectrum"]]
        lines.append("\t".join(row))
    lines.append("END_DATA")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def print_sheet(press, cmyk):
    sheet = []
    for device in cmyk:
        spectrum = press.reflectance(device)
        xyz, lab = colorimetry(spectrum)
        sheet.append({"spectrum": spectrum, "xyz": xyz, "lab": lab})
    return sheet


def tone_values(cmyk, sheet, status):
    """Murray-Davies TVI per ink and tint from colormath densities."""
    found = []
    paper = densities(sheet[cmyk.index([0, 0, 0, 0])]["spectrum"], status)
    for ink in range(4):
        solid = [0, 0, 0, 0]
        solid[ink] = 100
        ds = densities(sheet[cmyk.index(solid)]["spectrum"], status)[ink] - paper[ink]
        for device, patch in zip(cmyk, sheet):
            others = [v for i, v in enumerate(device) if i != ink]
            if 0 < device[ink] < 100 and not any(others):
                dt = densities(patch["spectrum"], status)[ink] - paper[ink]
                tone = 100 * (1 - 10 ** -dt) / (1 - 10 ** -ds)
                found.append((ink, device[ink], tone - device[ink]))
    return found


def delta_h(reference, sample):
    de = math.dist(reference, sample)
    dl = sample[0] - reference[0]
    dc = math.hypot(sample[1], sample[2]) - math.hypot(reference[1], reference[2])
    return math.sqrt(max(de * de - dl * dl - dc * dc, 0.0))


def ciede2000(reference, sample, kl=1.0):
    return float(delta_e_cie2000(numpy.array(reference), numpy.array([sample]), Kl=kl)[0])


def preset_figures(cmyk, reference, sheet, preset):
    """(rule, value, limit) of the preset's rules, computed here."""
    labs = [(r["lab"], s["lab"]) for r, s in zip(reference, sheet)]
    de = [ciede2000(r, s) for r, s in labs]

    def members(listed):
        return [cmyk.index(list(map(float, v))) for v in listed]

    if preset == "iso12647-7":
        solids = members([[100, 0, 0, 0], [0, 100, 0, 0], [0, 0, 100, 0], [0, 0, 0, 100],
                          [100, 100, 0, 0], [100, 0, 100, 0], [0, 100, 100, 0]])
        primaries = members([[100, 0, 0, 0], [0, 100, 0, 0], [0, 0, 100, 0]])
        greys = members([[10, 6, 6, 0], [20, 12, 12, 0], [40, 27, 27, 0], [60, 45, 45, 0],
                         [80, 65, 65, 0], [100, 85, 85, 0]])
        dch = [ciede2000(*labs[i], kl=1e12) for i in greys]
        return [
            ("paper:max(de00)<=3", de[cmyk.index([0, 0, 0, 0])], 3),
            ("mean(de00)<=2.5", sum(de) / len(de), 2.5),
            ("max(de00)<=5", max(de), 5),
            ("solids:max(de00)<=3", max(de[i] for i in solids), 3),
            ("primaries:max(dH)<=2.5", max(delta_h(*labs[i]) for i in primaries), 2.5),
            ("iso12647-7-greys:mean(dCh)<=2", sum(dch) / len(dch), 2),
            ("iso12647-7-greys:max(dCh)<=3.5", max(dch), 3.5),
        ]
    tints = [v for v in idealliance_values()[1:23]]
    greys = [v for v in idealliance_values()[23:29]]
    return [
        ("idealliance-tints:max(de00)<=5", max(de[i] for i in members(tints)), 5),
        ("idealliance-greys:max(de00)<=3", max(de[i] for i in members(greys)), 3),
        ("mean(de00)<=4", sum(de) / len(de), 4),
        ("max(de00)<=6.5", max(de), 6.5),
    ]


def write_ti3(path, cmyk, sheet):
    lines = ["CTI3", "", 'DESCRIPTOR "press sheet"', 'DEVICE_CLASS "OUTPUT"',
             'COLOR_REP "CMYK_XYZ"', "", "NUMBER_OF_FIELDS 8", "BEGIN_DATA_FORMAT",
             "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z", "END_DATA_FORMAT", "",
             "NUMBER_OF_SETS %d" % len(cmyk), "BEGIN_DATA"]
    for i, (device, patch) in enumerate(zip(cmyk, sheet)):
        lines.append(" ".join([str(i + 1)] + [number(v, 2) for v in device] +
                              [number(v, 4) for v in patch["xyz"]]))
    lines.append("END_DATA")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def colverify(cmyk, reference, sheet):
    """colverify -N's dE*ab per sample id, from the sheets' XYZ."""
    with tempfile.TemporaryDirectory() as folder:
        ref = os.path.join(folder, "reference.ti3")
        meas = os.path.join(folder, "sheet.ti3")
        write_ti3(ref, cmyk, reference)
        write_ti3(meas, cmyk, sheet)
        run = subprocess.run(["colverify", "-v2", "-N", ref, meas], capture_output=True,
                             text=True, check=True)
    found = re.findall(r"^(\d+): .*<=>.* de ([0-9.]+)$", run.stdout, re.M)
    assert len(found) == len(cmyk), run.stdout
    return found


def main():
    wedge = wedge_values()
    ideal = [list(map(float, v)) for v in idealliance_values()]
    presses = {
        "wedge_reference": (wedge, Press()),
        "wedge_pass": (wedge, Press(paper_shift=0.004, strengths=(1.02, 0.99, 1.01, 1.0),
                                    gain=(6, 6, 5.5, 6.5))),
        "wedge_fail": (wedge, Press(strengths=(0.9, 1.0, 1.0, 1.0), bump=(0, 5, 0, 0))),
        "idealliance_reference": (ideal, Press()),
        "idealliance_sheet": (ideal, Press(paper_shift=-0.006, strengths=(1.04, 0.97, 1.0, 1.0),
                                           gain=(7, 8, 5, 8))),
    }
    sheets = {}
    lines = ["# Made by make_press_sheets.py beside this file; see its docstring."]
    for status, names in STATUSES.items():
        for name in names:
            for i, value in enumerate(getattr(density_standards, name)):
                lines.append("product %s %s %d %g" % (status, name.rsplit("_", 1)[1].lower(),
                                                      340 + 10 * i, value))
    for i, value in enumerate(density_standards.ISO_VISUAL):
        lines.append("product ISO visual %d %g" % (340 + 10 * i, value))
    for name, (cmyk, press) in presses.items():
        sheets[name] = print_sheet(press, cmyk)
        write_sheet(os.path.join(HERE, name + ".it8"), name.replace("_", " "), cmyk,
                    sheets[name])
        for i, patch in enumerate(sheets[name]):
            for status in STATUSES:
                values = densities(patch["spectrum"], status)
                lines.append("density %s %d %s %s" % (name, i + 1, status,
                                                      " ".join(number(v, 5) for v in values)))
        for status in ("E", "T"):
            for ink, nominal, tvi in tone_values(cmyk, sheets[name], status):
                lines.append("tvi %s %s %s %g %s" % (name, status, "CMYK"[ink], nominal,
                                                     number(tvi, 4)))
    for name, reference, preset in (("wedge_pass", "wedge_reference", "iso12647-7"),
                                    ("wedge_fail", "wedge_reference", "iso12647-7"),
                                    ("idealliance_sheet", "idealliance_reference",
                                     "idealliance-2013")):
        cmyk = presses[name][0]
        for rule, value, limit in preset_figures(cmyk, sheets[reference], sheets[name], preset):
            outcome = "pass" if value <= limit else "fail"
            lines.append("verdict %s %s %s %s %s" % (name, preset, rule, number(value, 4),
                                                     outcome))
        for sample, de in colverify(cmyk, sheets[reference], sheets[name]):
            lines.append("colverify %s %s %s" % (name, sample, de))
    with open(os.path.join(HERE, "reference_figures.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
