"""Reading charts into arrays: each space, NaN where missing, derived colour, spectra."""

import numpy as np
import pytest

import redavudeva
from conftest import chart_text

# Each case: fields and rows of a file, the attribute, its expected rows (from
# the file), and the device space the tool reports.
SPACE_CASES = [
    (["SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"], [[1, 10, 20, 30, 40], [2, 0, 0, 0, 100]],
     "cmyk", [[10, 20, 30, 40], [0, 0, 0, 100]], "CMYK"),
    (["SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B"], [[1, 255, 128, 0], [2, 0, 0, 7]],
     "rgb", [[255, 128, 0], [0, 0, 7]], "RGB"),
    (["SAMPLE_ID", "XYZ_X", "XYZ_Y", "XYZ_Z"], [[1, 41.24, 21.26, 1.93], [2, 96.42, 100, 82.49]],
     # L*a*b* derived from XYZ counts as the device space, as for a chart of L*a*b*.
     "xyz", [[41.24, 21.26, 1.93], [96.42, 100, 82.49]], "L*a*b*"),
    (["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], [[1, 50, 10, -10], [2, 0, 0, 0]],
     "lab", [[50, 10, -10], [0, 0, 0]], "L*a*b*"),
    (["SAMPLE_ID", "D_RED", "D_GREEN", "D_BLUE", "D_VIS"], [[1, 0.12, 0.5, 1.2, 0.4], [2, 2.1, 2.2, 2.3, 2.0]],
     "density", [[0.12, 0.5, 1.2, 0.4], [2.1, 2.2, 2.3, 2.0]], "none"),
    (["SAMPLE_ID", "6CLR_1", "6CLR_2", "6CLR_3", "6CLR_4", "6CLR_5", "6CLR_6"],
     [[1, 0, 0, 0, 0, 0, 0], [2, 100, 0, 0, 0, 50, 0]],
     "ncolor", [[0] * 6, [100, 0, 0, 0, 50, 0]], "n-colour"),
]


@pytest.mark.parametrize("fields, rows, attribute, expected, device", SPACE_CASES,
                         ids=[case[2] for case in SPACE_CASES])
def test_each_colour_space_reads_as_a_float_array(write_chart, fields, rows, attribute, expected, device):
    chart = redavudeva.read(write_chart(chart_text(fields, rows)))
    values = getattr(chart, attribute)
    assert values.dtype == np.float64
    np.testing.assert_array_equal(values, expected)
    assert not chart.derived[attribute].any()
    assert chart.device == device
    assert chart.sample_ids.tolist() == ["1", "2"]
    np.testing.assert_array_equal(chart.sample_numbers, [1, 2])
    # Spaces nothing here derives are NaN throughout, in their full shape.
    for other, channels in (("cmyk", 4), ("density", 4)):
        if other != attribute:
            assert getattr(chart, other).shape == (2, channels)
            assert np.isnan(getattr(chart, other)).all(), other


def test_lab_derived_from_xyz_is_marked_and_follows_the_cie_formula(write_chart):
    xyz = [[41.24, 21.26, 1.93], [96.38, 100.0, 82.45]]
    chart = redavudeva.read(write_chart(chart_text(["SAMPLE_ID", "XYZ_X", "XYZ_Y", "XYZ_Z"],
                                                   [[i + 1, *v] for i, v in enumerate(xyz)])))
    # CIE 1976 L*a*b* against the D50/2° white (the file states no condition),
    # the one white_point() gives and test_conditions checks against the CIE tables.
    t = np.asarray(xyz) / redavudeva.white_point("D50", 2)
    f = np.where(t > (6 / 29) ** 3, np.cbrt(t), t / (3 * (6 / 29) ** 2) + 4 / 29)
    expected = np.stack([116 * f[:, 1] - 16, 500 * (f[:, 0] - f[:, 1]), 200 * (f[:, 1] - f[:, 2])], axis=1)
    np.testing.assert_allclose(chart.lab, expected, atol=1e-6)
    assert chart.derived["lab"].all() and not chart.derived["xyz"].any()


def spectral_chart(rows_of_values, names=("SPECTRAL_NM_{}",)):
    wavelengths = range(380, 740, 10)
    fields = ["SAMPLE_ID"] + [names[0].format(nm) for nm in wavelengths]
    return chart_text(fields, [[i + 1, *values] for i, values in enumerate(rows_of_values)])


def test_spectra_read_on_their_wavelengths_with_derived_colorimetry(write_chart):
    flat = [0.5] * 36
    ramp = [round(0.1 + 0.02 * i, 5) for i in range(36)]
    chart = redavudeva.read(write_chart(spectral_chart([flat, ramp], names=("SPECTRAL_{}",))))
    np.testing.assert_array_equal(chart.wavelengths, np.arange(380, 740, 10))
    np.testing.assert_array_equal(chart.spectra, [flat, ramp])
    # A flat 50 % reflector has Y = 50 under any illuminant with Y = 100 for white.
    assert chart.xyz[0, 1] == pytest.approx(50.0, abs=0.01)
    assert chart.derived["xyz"].all() and chart.derived["lab"].all() and chart.derived["density"].all()
    assert np.isnan(chart.cmyk).all()  # densities kept as CMYK are not device values
    assert chart.device == "none"


def test_a_spectrum_the_engine_refuses_leaves_nan_for_that_patch_only(write_chart):
    refused = [0.5] * 35 + ["1e40"]  # beyond single precision
    chart = redavudeva.read(write_chart(spectral_chart([[0.5] * 36, refused])))
    assert np.isfinite(chart.xyz[0]).all()
    assert np.isnan(chart.xyz[1]).all() and np.isnan(chart.lab[1]).all()
    assert chart.derived["xyz"].tolist() == [True, False]


def test_names_keywords_and_path_forms(write_chart):
    text = chart_text(["SAMPLE_ID", "SAMPLE_NAME", "LAB_L", "LAB_A", "LAB_B"],
                      [[1, '"Cyan-25"', 50, 0, 0], [2, "Paper", 95, 0, 0]],
                      header='DESCRIPTOR "Press proof"\nCREATED "2026-12-06"')
    path = write_chart(text)
    for given in (path, str(path), bytes(path)):
        chart = redavudeva.read(given)
        assert chart.names == ["Cyan-25", "Paper"]
        assert chart.keywords["DESCRIPTOR"] == '"Press proof"'
        assert chart.keywords["CREATED"] == '"2026-12-06"'
        assert chart.path == str(path)
        assert len(chart) == 2


@pytest.mark.parametrize("header, words", [
    ('ILLUMINANT "Q9"', "no colour is derived from the spectra: no spectral data for the illuminant Q9"),
    ('DEVICE_CLASS "DISPLAY"', "no illuminant applies to emitted light"),
])
def test_colour_that_cannot_be_derived_is_nan_with_a_warning(write_chart, header, words):
    wavelengths = range(380, 740, 10)
    text = chart_text(["SAMPLE_ID"] + [f"SPECTRAL_NM_{nm}" for nm in wavelengths],
                      [[1] + [0.5] * 36], header)
    with pytest.warns(UserWarning, match=words):
        chart = redavudeva.read(write_chart(text))
    assert np.isnan(chart.xyz).all() and np.isnan(chart.lab).all()
    assert chart.conditions["colour_condition"] is None and chart.conditions["notes"]


@pytest.mark.parametrize("identification, values, scale", [
    ("CGATS.17", [[255, 128, 0], [0, 0, 7]], 255),
    ("CTI1", [[100, 50, 0], [0, 0, 7]], 100),  # Argyll's RGB runs to 100
    ("CTI1", [[100, 50, 0], [0, 0, 170]], 255),
    ("CGATS.17", [[1, 0.5, 0], [0, 0, 0.25]], 1),  # calibration values
])
def test_the_rgb_scale_is_stated(write_chart, identification, values, scale):
    text = chart_text(["SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B"],
                      [[i + 1, *row] for i, row in enumerate(values)]).replace("CGATS.17", identification, 1)
    chart = redavudeva.read(write_chart(text))
    assert chart.rgb_scale == scale
    np.testing.assert_array_equal(chart.rgb, values)  # as the file writes them, whatever the scale
    assert redavudeva.read(write_chart(chart_text(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"],
                                                  [[1, 50, 0, 0]]))).rgb_scale is None
