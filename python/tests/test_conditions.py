"""Colour under stated or chosen conditions: ArgyllCMS spec2cie, CIE tables, chart.conditions."""

import pathlib

import numpy as np
import pytest

import redavudeva
from conftest import chart_text

DATA = pathlib.Path(__file__).parents[2] / "tests" / "data"
COLORD = pathlib.Path("/usr/share/colord")


def reference_sets():
    """tests/data/spectra/reference_conditions_tcs.txt: the 15 CIE test colour
    samples per grid, with spec2cie's L*a*b* per condition (provenance there)."""
    sets = {}
    current = None
    for line in (DATA / "spectra" / "reference_conditions_tcs.txt").read_text().splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "set":
            first, last, step = map(int, words[2:5])
            current = sets[words[1]] = {"wavelengths": list(range(first, last + 1, step)),
                                        "spectra": [], "lab": {}}
        elif words[0] == "spectrum":
            current["spectra"].append([float(v) for v in words[2:]])
        elif words[0] == "lab":
            current["lab"].setdefault(words[1], []).append([float(v) for v in words[3:6]])
    return sets


def spectral_chart(wavelengths, spectra, header=""):
    fields = ["SAMPLE_ID"] + [f"SPECTRAL_NM_{nm}" for nm in wavelengths]
    return chart_text(fields, [[i + 1, *row] for i, row in enumerate(spectra)], header=header)


@pytest.mark.parametrize("grid", ["5nm_380_780", "10nm_380_780"])
def test_read_under_chosen_and_stated_conditions_agrees_with_spec2cie(write_chart, grid):
    reference = reference_sets()[grid]
    path = write_chart(spectral_chart(reference["wavelengths"], reference["spectra"]))
    for condition in ("D65/10", "D65/2", "D50/10", "A/2"):
        illuminant, observer = condition.split("/")
        expected = np.array(reference["lab"][condition])
        chosen = redavudeva.read(path, illuminant=illuminant, observer=int(observer))
        stated = redavudeva.read(write_chart(spectral_chart(
            reference["wavelengths"], reference["spectra"],
            header=f'ILLUMINANT "{illuminant}"\nOBSERVER "{observer}"')))
        for chart in (chosen, stated):
            de = np.linalg.norm(chart.lab - expected, axis=1)
            assert de.max() <= 0.5 and de.mean() <= 0.1, (condition, de.max(), de.mean())
            assert chart.derived["lab"].all() and chart.conditions["colour_condition"] == f"{illuminant}/{observer}°"
        # The array functions give the same values without a file.
        xyz = redavudeva.spectra_to_xyz(reference["spectra"], reference["wavelengths"], illuminant, observer)
        lab = redavudeva.xyz_to_lab(xyz, redavudeva.white_point(illuminant, observer))
        np.testing.assert_allclose(lab, chosen.lab, atol=1e-9)


def colord_rows(path):
    """The data rows of a colord spectral file, keyed by wavelength."""
    lines = path.read_text().splitlines()
    names = lines[lines.index("BEGIN_DATA_FORMAT") + 1].split()
    rows = lines[lines.index("BEGIN_DATA") + 1:lines.index("END_DATA")]
    # SPEC_380, or SPEC_380000 in thousandths of a nanometre (CIE-A.sp).
    nm = [float(name.split("_")[1]) for name in names]
    nm = [v / 1000 if v > 10000 else v for v in nm]
    return [dict(zip(nm, map(float, row.split()))) for row in rows]


@pytest.mark.skipif(not COLORD.is_dir(), reason="Debian's colord-data is not installed")
@pytest.mark.parametrize("illuminant, observer, cmf", [("D65", 10, "CIE1964-10deg-XYZ"),
                                                       ("A", 2, "CIE1931-2deg-XYZ"),
                                                       ("D50", 2, "CIE1931-2deg-XYZ")])
def test_white_point_is_the_cie_tables_summed_every_5_nm(illuminant, observer, cmf):
    power = colord_rows(COLORD / "illuminant" / f"CIE-{illuminant}.sp")[0]
    x, y, z = colord_rows(COLORD / "cmf" / f"{cmf}.cmf")
    grid = np.arange(380, 781, 5)
    s = np.array([power[nm] for nm in grid])
    sums = [np.sum(s * np.array([bar[nm] for nm in grid])) for bar in (x, y, z)]
    expected = 100 * np.array(sums) / sums[1]
    np.testing.assert_allclose(redavudeva.white_point(illuminant, observer), expected, atol=1e-6)


def test_lab_to_xyz_and_back_with_one_white(write_chart):
    # XYZ from L*a*b* and back: the same white both ways.
    white = redavudeva.white_point("D50", 2)
    lab = np.array([[100.0, 0, 0], [35.5, 61.25, -48], [4, 1, -2]])
    np.testing.assert_allclose(redavudeva.xyz_to_lab(redavudeva.lab_to_xyz(lab, white), white), lab, atol=1e-10)
    labs = write_chart(chart_text(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], [[i + 1, *v] for i, v in enumerate(lab)]))
    np.testing.assert_allclose(redavudeva.read(labs).xyz, redavudeva.lab_to_xyz(lab, white), atol=1e-10)


def test_conditions_as_stated_and_a_files_lab_only_under_its_own(write_chart):
    header = ('ILLUMINATION_NAME "D65"\nOBSERVER_ANGLE "10"\n'
              'MEASUREMENT_GEOMETRY "ISO 13655 - Reflection, M1"')
    chart = redavudeva.read(write_chart(spectral_chart(range(400, 710, 10), [[0.5] * 31], header=header)))
    conditions = chart.conditions
    assert (conditions["illuminant"], conditions["observer"], conditions["measurement_condition"]) == \
        ("D65", "10°", "M1")
    assert conditions["sources"]["measurement_condition"] == "MEASUREMENT_GEOMETRY on line 4"
    assert conditions["emission"] is None and conditions["notes"] == []
    assert conditions["colour_condition"] == "D65/10°"
    # A file's L*a*b* under another condition than the one chosen are left out.
    labs = write_chart(chart_text(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], [[1, 50, 10, 10]]))
    assert np.isnan(redavudeva.read(labs, illuminant="D65").lab).all()
    np.testing.assert_array_equal(redavudeva.read(labs, illuminant="D50", observer="2°").lab, [[50, 10, 10]])


def test_arguments_the_package_has_no_data_for(write_chart):
    path = write_chart(spectral_chart(range(400, 710, 10), [[0.5] * 31]))
    with pytest.raises(ValueError, match='no spectral data for the illuminant "D75"'):
        redavudeva.read(path, illuminant="D75")
    with pytest.raises(ValueError, match="neither 2"):
        redavudeva.white_point("D65", 4)
    with pytest.raises(ValueError, match="no colour from these spectra"):
        redavudeva.spectra_to_xyz([[0.5]], [550])
    with pytest.raises(ValueError, match="last axis of spectra"):
        redavudeva.spectra_to_xyz([[0.5, 0.5]], [500, 600, 700])
    with pytest.raises(ValueError, match="three positive components"):
        redavudeva.xyz_to_lab([50, 50, 50], [0, 100, 100])
    # A spectrum with a value that is not finite gives NaN, the others their XYZ.
    xyz = redavudeva.spectra_to_xyz([[0.5, 0.5], [np.nan, 0.5]], [500, 600])
    assert np.isfinite(xyz[0]).all() and np.isnan(xyz[1]).all()
