"""Argyll's SPEC_nnn, RGB decimals, cells that hold no number, spectra in percent."""

import pathlib
import warnings

import numpy as np
import pytest

import redavudeva
from conftest import chart_text

PACKAGED_TCS = pathlib.Path("/usr/share/colord/ref/CIE-TCS.sp")


@pytest.mark.skipif(not PACKAGED_TCS.exists(), reason="colord-data is not installed")
def test_argyll_spectral_fields_are_spectra_with_colour():
    chart = redavudeva.read(str(PACKAGED_TCS))
    assert chart.spectra.shape == (15, 95)
    np.testing.assert_array_equal(chart.wavelengths, np.arange(360, 835, 5))
    assert chart.spectra[0, 0] == pytest.approx(0.12)  # TCS01 at 360 nm, as written
    assert np.isfinite(chart.lab).all()
    # TCS01 under D50/2 degrees, as ArgyllCMS spec2cie gives it (tests/data/spectra).
    np.testing.assert_allclose(chart.lab[0], [62.1002, 18.698, 12.9573], atol=0.2)


def spectral_chart(values, header=""):
    fields = ["SAMPLE_ID"] + [f"SPEC_{nm}" for nm in range(380, 740, 10)]
    return chart_text(fields, [[i + 1] + [v] * 36 for i, v in enumerate(values)], header)


def test_percent_spectra_are_read_as_percent_with_a_warning(write_chart):
    # A flat 50 % reflector: Y = 50 whether written as 0.5, as 50 with
    # SPECTRAL_NORM 100, or as 50 alone (only percent can be above 2).
    factors = redavudeva.read(write_chart(spectral_chart([0.5])))
    stated = redavudeva.read(write_chart(spectral_chart([50], 'SPECTRAL_NORM "100"')))
    with pytest.warns(UserWarning, match="only percent"):
        unstated = redavudeva.read(write_chart(spectral_chart([50])))
    for chart in (factors, stated, unstated):
        assert chart.xyz[0, 1] == pytest.approx(50.0, abs=0.01)
        np.testing.assert_allclose(chart.spectra[0], 0.5)
    assert any("percent" in note for note in unstated.conditions["notes"])


def test_rgb_keeps_its_decimals_on_the_files_scale(write_chart):
    chart = redavudeva.read(write_chart(chart_text(
        ["SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B"], [[1, 99.9, 12.5, 33.333], [2, 0.25, 1, 0]])))
    np.testing.assert_array_equal(chart.rgb, [[99.9, 12.5, 33.333], [0.25, 1, 0]])


def test_a_cell_that_holds_no_number_is_nan_with_a_warning_naming_it(write_chart):
    path = write_chart(chart_text(["SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"],
                                  [[1, 10, "n/a", 30, 40], [2, "12x", 0, "?", 100]]))
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        chart = redavudeva.read(path)
    messages = [str(w.message) for w in caught if issubclass(w.category, UserWarning)]
    assert len(messages) == 3  # "12x": the library reads a number there, the cell holds none
    # Line 8 is the first data row; "n/a" starts at column 6 of "1 10 n/a 30 40".
    assert "line 8, column 6: CMYK_M of sample 1 holds the text \"n/a\"" in messages[0]
    assert "CMYK_C of sample 2 holds the text \"12x\"" in messages[1]
    assert np.isnan(chart.cmyk[0, 1]) and np.isnan(chart.cmyk[1, 0]) and np.isnan(chart.cmyk[1, 2])
    np.testing.assert_array_equal(chart.cmyk[0, [0, 2, 3]], [10, 30, 40])
