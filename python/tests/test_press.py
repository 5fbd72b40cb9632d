"""Densities and tone values against colormath, compare() presets against colverify."""

import pathlib
import warnings

import numpy as np
import pytest

import redavudeva

PRESS = pathlib.Path(__file__).parents[2] / "tests" / "data" / "press"


def figures(kind):
    """The lines of reference_figures.txt of one kind, split into words."""
    with open(PRESS / "reference_figures.txt") as lines:
        return [line.split()[1:] for line in lines if line.startswith(kind + " ")]


def colormath_densities(spectrum, wavelengths, status):
    """Red, green, blue and ISO visual density by colormath, the spectrum held at its ends."""
    density = pytest.importorskip("colormath.density")
    standards = pytest.importorskip("colormath.density_standards")
    from colormath.color_objects import SpectralColor

    values = {}
    for nm in range(340, 840, 10):
        values["spec_%dnm" % nm] = float(np.interp(nm, wavelengths, spectrum))
    colour = SpectralColor(**values)
    rows = [getattr(standards, "ANSI_STATUS_%s_%s" % (status, f)) for f in ("RED", "GREEN", "BLUE")]
    return [density.ansi_density(colour, row) for row in rows + [standards.ISO_VISUAL]]


@pytest.mark.parametrize("status", ["A", "M", "T", "E"])
def test_densities_agree_with_colormath_absolute_and_minus_paper(status):
    chart = redavudeva.read(PRESS / "wedge_fail.it8")
    absolute = chart.densities(status)
    relative = chart.densities(status=status, minus_paper=True)
    assert absolute.shape == (72, 4)
    paper = 68  # SAMPLE_ID 69, every device value 0
    reference = np.array([colormath_densities(s, chart.wavelengths, status) for s in chart.spectra])
    assert np.abs(absolute - reference).max() < 0.01
    assert np.abs(relative - (reference - reference[paper])).max() < 0.01
    named = chart.densities(status, minus_paper=True, paper="21")
    assert np.abs(named[20]).max() == 0.0


def test_densities_need_spectra_and_a_status(write_chart):
    chart = redavudeva.read(PRESS / "wedge_reference.it8")
    with pytest.raises(ValueError, match="status"):
        chart.densities("X")
    with pytest.raises(ValueError, match="minus_paper"):
        chart.densities(paper="1")
    with pytest.raises(ValueError, match="no patch has the SAMPLE_ID"):
        chart.densities(minus_paper=True, paper="999")
    lab = redavudeva.Chart.from_arrays(cmyk=[[0, 0, 0, 0]], lab=[[95, 0, 0]])
    with pytest.raises(ValueError, match="no spectra"):
        lab.densities()


def test_tone_values_per_ink_as_the_independent_murray_davies():
    chart = redavudeva.read(PRESS / "wedge_fail.it8")
    tones = redavudeva.tone_values(chart, status="T")
    assert list(tones) == ["C", "M", "Y", "K"]
    expected = {}
    for sheet, status, ink, nominal, tvi in figures("tvi"):
        if sheet == "wedge_fail" and status == "T":
            expected[(ink, float(nominal))] = float(tvi)
    assert sum(len(steps) for steps in tones.values()) == len(expected)
    for ink, steps in tones.items():
        assert [n for n, _ in steps] == sorted(n for i, n in expected if i == ink)
        for nominal, tone in steps:
            assert tone - nominal == pytest.approx(expected[(ink, nominal)], abs=0.3)
    # ISO 20654 by hand from the file's XYZ against the D50 white (0.9642, 1, 0.8251):
    # V = 116 f(t / tn) - 16 per tristimulus value, distances from the paper.
    white = np.array([96.42, 100.0, 82.51])

    def v(xyz):
        t = xyz / white
        f = np.where(t > 216 / 24389, np.cbrt(t), (24389 / 27 * t + 16) / 116)
        return 116 * f - 16

    cmyk = list(map(tuple, chart.cmyk))
    paper = v(chart.xyz[cmyk.index((0, 0, 0, 0))])
    solid = v(chart.xyz[cmyk.index((0, 100, 0, 0))])
    tint = v(chart.xyz[cmyk.index((0, 40, 0, 0))])
    sctv = 100 * np.linalg.norm(tint - paper) / np.linalg.norm(solid - paper)
    assert redavudeva.tone_values(chart, method="sctv")["M"][2] == (40.0, pytest.approx(sctv, abs=0.05))
    with pytest.raises(ValueError, match="method"):
        redavudeva.tone_values(chart, method="yule-nielsen")


def test_tone_values_say_what_is_missing():
    # Cyan has a tint and a solid, magenta a tint alone, and there is paper.
    chart = redavudeva.Chart.from_arrays(
        cmyk=[[0, 0, 0, 0], [100, 0, 0, 0], [50, 0, 0, 0], [0, 50, 0, 0]],
        spectra=[[0.9] * 4, [0.05] * 4, [0.3] * 4, [0.4] * 4], wavelengths=[400, 500, 600, 700])
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        tones = redavudeva.tone_values(chart)
    # Flat spectra: paper 0.9, solid 0.05, tint 0.3 in every filter:
    # (1 - 0.3 / 0.9) / (1 - 0.05 / 0.9) = 0.666667 / 0.944444 = 70.5882 %.
    assert tones["C"] == [(50.0, pytest.approx(70.5882, abs=1e-4))]
    assert tones["M"] == []
    assert any("M: no solid" in str(w.message) for w in caught)
    rgb = redavudeva.Chart.from_arrays(rgb=[[255, 255, 255]], spectra=[[0.9] * 4],
                                       wavelengths=[400, 500, 600, 700])
    with pytest.raises(ValueError, match="no tone values"):
        redavudeva.tone_values(rgb)


def test_compare_with_a_preset_media_relative_colour_and_a_tvi_rule():
    # The verdicts' values and the media-relative differences are held to the
    # reference figures by the chart layer's press-check tests; here the dict.
    reference = PRESS / "wedge_reference.it8"
    passed = redavudeva.compare(reference, PRESS / "wedge_pass.it8", preset="iso12647-7")
    assert passed["within_tolerance"] is True
    failed = redavudeva.compare(reference, PRESS / "wedge_fail.it8", preset="iso12647-7",
                                tolerance="tvi-m:max<=4")
    assert failed["within_tolerance"] is False
    assert failed["verdicts"][-1]["worst"].startswith("M 40 %: +5.")
    rows = [row for row in failed["tone_values"] if row["ink"] == "M" and row["nominal"] == 40]
    assert rows and rows[0]["difference"] > 4
    relative = redavudeva.compare(reference, PRESS / "wedge_fail.it8", relative="media",
                                  formula="cie76")
    assert relative["relative"] == "media"
    colverify = {sample: float(de) for sheet, sample, de in figures("colverify")
                 if sheet == "wedge_fail"}
    for pair in relative["pairs"]:
        assert pair["de76"] == pytest.approx(colverify[pair["measured_id"]], abs=0.01)
    for options in (dict(preset="iso12647-2"), dict(relative="paper")):
        with pytest.raises(ValueError, match=list(options)[0]):
            redavudeva.compare(reference, reference, **options)
