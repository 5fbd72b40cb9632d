"""Charts as pandas DataFrames both ways: to_pandas() and from_pandas()."""

import pathlib
import sys
import warnings

import numpy as np
import pytest

import redavudeva
from conftest import EXAMPLES

pandas = pytest.importorskip("pandas")
sys.path.insert(0, str(pathlib.Path(__file__).parents[2] / "bench"))
from instruction_ratio import argyll_chart  # noqa: E402 - the benchmark's CGATS-to-Argyll converter

PROOF = EXAMPLES / "press_proof.it8"


def quietly(function, *args, **kwargs):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return function(*args, **kwargs)


@pytest.fixture
def argyll(tmp_path):
    """The press proof as an Argyll CTI3 file: SPEC_nnn in percent."""
    path = tmp_path / "proof.ti3"
    path.write_text(argyll_chart(PROOF.read_text().replace("\r\n", "\n")))
    return path


def test_a_frame_of_the_chart_by_sample_number_with_its_colour(argyll):
    chart = quietly(redavudeva.read, argyll)
    frame = chart.to_pandas(colour=True)
    assert frame.index.name == "sample_number" and frame.index.tolist() == list(range(1, 49))
    first = frame.loc[1]
    assert first["SAMPLE_ID"] == chart.sample_ids[0] and first["SAMPLE_NAME"] == "Cyan-25"
    # Spectra as factors under the file's own names: the file's SPEC_550 cell
    # is percent (86.85 in the file is 0.8685).
    cells = argyll.read_text().splitlines()
    fields = cells[cells.index("BEGIN_DATA_FORMAT") + 1].split()
    row = cells[cells.index("BEGIN_DATA") + 1].split()
    assert first["SPEC_550"] == float(row[fields.index("SPEC_550")]) / 100
    np.testing.assert_array_equal(frame[[f"SPEC_{nm}" for nm in range(380, 740, 10)]], chart.spectra)
    # The chart's colour under its condition in the format's names, derived
    # from the spectra (the file has no such columns).
    np.testing.assert_array_equal(frame[["LAB_L", "LAB_A", "LAB_B"]].to_numpy(), chart.lab)
    np.testing.assert_array_equal(frame[["D_RED", "D_GREEN", "D_BLUE", "D_VIS"]], chart.density)
    assert frame.attrs["derived_columns"] == ["XYZ_X", "XYZ_Y", "XYZ_Z", "LAB_L", "LAB_A", "LAB_B",
                                              "D_RED", "D_GREEN", "D_BLUE", "D_VIS"]
    assert frame.attrs["conditions"]["colour_condition"] == "D50/2°"
    assert frame.attrs["identification"] == "CTI3" and frame.attrs["path"] == str(argyll)
    assert frame.attrs["keywords"] == chart.keywords
    assert "LAB_L" not in chart.to_pandas().columns  # without colour, the file's columns alone
    # The frame is a copy of the chart's values.
    frame.loc[1, "LAB_L"] = -1
    assert chart.lab[0, 0] != -1


def same_chart(back, chart):
    assert list(back.sample_ids) == list(chart.sample_ids)
    assert back.names == chart.names and back.keywords == chart.keywords
    for space in ("cmyk", "rgb", "ncolor", "spectra", "wavelengths", "lab"):
        np.testing.assert_array_equal(getattr(back, space), getattr(chart, space), err_msg=space)
    assert back.fields == chart.fields


@pytest.mark.parametrize("colour", [False, True])
def test_the_frame_of_a_chart_makes_that_chart_again(argyll, tmp_path, colour):
    for path in (PROOF, argyll):
        chart = quietly(redavudeva.read, path)
        made = quietly(redavudeva.from_pandas, chart.to_pandas(colour=colour))
        assert made.path is None
        made.write(tmp_path / "made.txt")
        back = quietly(redavudeva.read, tmp_path / "made.txt")
        same_chart(back, chart)
        assert back.tables[0].identification == chart.tables[0].identification
    # The Argyll file's spectra are written in its percent again.
    written = (tmp_path / "made.txt").read_text().splitlines()
    fields = written[written.index("BEGIN_DATA_FORMAT") + 1].split("\t")
    original = argyll.read_text().splitlines()
    row = written[written.index("BEGIN_DATA") + 1].split("\t")
    original_row = original[original.index("BEGIN_DATA") + 1].split()
    assert float(row[fields.index("SPEC_550")]) == float(original_row[fields.index("SPEC_550")])


def test_a_frame_of_known_columns_makes_a_chart():
    frame = pandas.DataFrame({"SampleID": ["A1", "A2"], "SAMPLE_NAME": ["Paper white", "Black"],
                              "LAB_L": [95.0, 16.0], "LAB_A": [0, 0.5], "LAB_B": [-2.0, 0.0],
                              "BATCH": ["x1", "x2"]})
    chart = redavudeva.from_pandas(frame, keywords={"ORIGINATOR": "lab", "SERIAL": 7})
    assert list(chart.sample_ids) == ["A1", "A2"] and chart.names == ["Paper white", "Black"]
    np.testing.assert_array_equal(chart.lab, [[95, 0, -2], [16, 0.5, 0]])
    assert chart.column("BATCH").tolist() == ["x1", "x2"]
    assert chart.keywords["ORIGINATOR"] == '"lab"' and chart.keywords["SERIAL"] == "7"
    assert chart.device == "L*a*b*" and chart.tables[0].identification == "CGATS.17"
    # A named index is a column of its own.
    indexed = redavudeva.from_pandas(frame.set_index("SampleID"))
    assert list(indexed.sample_ids) == ["A1", "A2"]


@pytest.mark.parametrize("frame, error, words", [
    (pandas.DataFrame({"LAB_L": [50.0, np.nan], "LAB_A": [0, 0], "LAB_B": [0, 0]}), ValueError,
     "LAB_L of sample 2 is nan"),
    (pandas.DataFrame({"SAMPLE_ID": ["A 1"], "LAB_L": [50.0]}), ValueError, "blanks"),
    (pandas.DataFrame({"SAMPLE_NAME": ['say "hi"'], "LAB_L": [50.0]}), ValueError, "double quote"),
    (pandas.DataFrame({"my field": [1.0]}), ValueError, "cannot be a field"),
    (pandas.DataFrame({0: [1.0]}), TypeError, "column names must be str"),
    (pandas.DataFrame({"FLAG": [True]}), TypeError, "bool"),
    (pandas.DataFrame({"NOTE": [None]}), ValueError, "holds no value"),
])
def test_what_a_chart_file_cannot_hold_is_refused(frame, error, words):
    with pytest.raises(error, match=words):
        redavudeva.from_pandas(frame)


def test_a_built_chart_gives_the_fields_write_gives_it(tmp_path):
    chart = redavudeva.Chart.from_arrays(names=["a", "b"], cmyk=[[100, 0, 0, 0], [0, 0, 0, 0]],
                                         spectra=[[0.1, 0.2], [0.8, 0.9]], wavelengths=[400, 700])
    frame = chart.to_pandas()
    chart.write(tmp_path / "built.it8")
    assert tuple(frame.columns) == redavudeva.read(tmp_path / "built.it8").fields
    assert frame["SPECTRAL_NM_700"].tolist() == [0.2, 0.9] and frame.attrs["path"] is None
