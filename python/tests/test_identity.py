"""Sample ids, names and locations set and written; Argyll channels; Python's remedies."""

import pickle

import numpy as np
import pytest

import redavudeva
from conftest import chart_text, in_tool_terms

LAB = ["LAB_L", "LAB_A", "LAB_B"]
# A01 ... D06: four rows of six, as a 24-patch chart names its patches.
GRID_IDS = [f"{row}{column:02d}" for row in "ABCD" for column in range(1, 7)]


def numbered(count):
    """A chart of `count` patches whose ids are their numbers."""
    return chart_text(["SAMPLE_ID"] + LAB, [[i + 1, 50, i, 0] for i in range(count)])


def test_ids_longer_than_the_files_survive_write_and_read_back(tmp_path, write_chart):
    chart = redavudeva.read(write_chart(numbered(24)))
    # The file's ids are at most two characters; these are three and would not fit a
    # fixed width taken from them.
    chart.sample_ids = GRID_IDS
    chart.write(tmp_path / "set.it8")
    assert redavudeva.read(tmp_path / "set.it8").sample_ids.tolist() == GRID_IDS
    # Changed in place, one at a time, they keep every character too.
    again = redavudeva.read(write_chart(numbered(24)))
    for i, identity in enumerate(GRID_IDS):
        again.sample_ids[i] = identity
    again.write(tmp_path / "in_place.it8")
    assert redavudeva.read(tmp_path / "in_place.it8").sample_ids.tolist() == GRID_IDS


@pytest.mark.parametrize("value, error, words", [
    (GRID_IDS[:23], ValueError, "one entry per patch: 24, not 23"),
    ("A01", TypeError, "one text per patch"),
    ([1.5] * 24, TypeError, "texts or whole numbers, not float"),
])
def test_ids_of_another_count_or_kind_are_refused(write_chart, value, error, words):
    chart = redavudeva.read(write_chart(numbered(24)))
    with pytest.raises(error, match=words):
        chart.sample_ids = value
    assert chart.sample_ids.tolist() == [str(i) for i in range(1, 25)]


def test_whole_numbers_are_ids_written_in_decimal(write_chart):
    chart = redavudeva.read(write_chart(numbered(3)))
    chart.sample_ids = [np.int64(7), 8, 9]
    assert chart.sample_ids.tolist() == ["7", "8", "9"]


def test_names_and_locations_are_apart_and_each_written_to_its_field(tmp_path, write_chart):
    path = write_chart(chart_text(["SAMPLE_ID", "SAMPLE_LOC"] + LAB,
                                  [[1, '"A1"', 95, 0, -2], [2, '"A2"', 16, 0, 0]]))
    chart = redavudeva.read(path)
    assert chart.names == ["", ""]  # the file names no patch
    assert chart.locations == ["A1", "A2"]
    chart.names = ["paper", "black"]
    chart.write(tmp_path / "named.it8")
    written = redavudeva.read(tmp_path / "named.it8")
    assert (written.names, written.locations) == (["paper", "black"], ["A1", "A2"])
    assert written.fields == ("SAMPLE_ID", "SAMPLE_LOC", "LAB_L", "LAB_A", "LAB_B", "SAMPLE_NAME")


def test_a_built_chart_carries_its_ids_names_and_locations(tmp_path):
    chart = redavudeva.Chart.from_arrays(sample_ids=["A01", "A02"], names=["paper", "black"],
                                         locations=["A1", "B1"], lab=[[95, 0, -2], [16, 0, 0]])
    chart.write(tmp_path / "built.it8")
    written = redavudeva.read(tmp_path / "built.it8")
    assert written.sample_ids.tolist() == ["A01", "A02"]
    assert (written.names, written.locations) == (["paper", "black"], ["A1", "B1"])
    with pytest.raises(ValueError, match="locations has 1 patches but sample_ids has 2"):
        redavudeva.Chart.from_arrays(sample_ids=["1", "2"], locations=["A1"])
    copy = pickle.loads(pickle.dumps(written))
    assert (copy.sample_ids.tolist(), copy.locations) == (["A01", "A02"], ["A1", "B1"])


def test_texts_are_held_each_at_its_own_length(write_chart):
    # One id of 100,000 digits among ten thousand short ones: a fixed-width array would
    # give every id that width (4 GB); objects hold each at its own.
    rows = [[f"P{i}", 50, 0, 0] for i in range(10_000)]
    rows[0][0] = "P" + "9" * 100_000
    chart = redavudeva.read(write_chart(chart_text(["SAMPLE_ID"] + LAB, rows)))
    assert chart.sample_ids.dtype == object
    assert chart.sample_ids.nbytes == 8 * 10_000  # one reference per patch
    assert len(chart.sample_ids[0]) == 100_001
    column = chart.column("SAMPLE_ID")
    assert column.dtype == object and column.nbytes == 8 * 10_000 and column[1] == "P1"


# Argyll's light inks: CMYKcm_c and CMYKcm_m differ from the cyan and magenta by case alone.
ARGYLL_LIGHT_INKS = chart_text(
    ["SAMPLE_ID"] + [f"CMYKcm_{ink}" for ink in "CMYKcm"] + ["XYZ_X", "XYZ_Y", "XYZ_Z"],
    [[1, 10, 20, 30, 40, 50, 60, 50, 50, 50], [2, 0, 0, 0, 0, 0, 100, 20, 20, 20]],
    header='COLOR_REP "CMYKcm"').replace("CGATS.17", "CTI1")


def test_argyll_device_columns_are_ncolor_channels_apart_by_case(tmp_path, write_chart):
    chart = redavudeva.read(write_chart(ARGYLL_LIGHT_INKS, "light.ti1"))
    assert chart.device == "CMYKcm"
    assert chart.ncolor_names == ["CMYKcm_C", "CMYKcm_M", "CMYKcm_Y", "CMYKcm_K", "CMYKcm_c",
                                  "CMYKcm_m"]
    np.testing.assert_array_equal(chart.ncolor, [[10, 20, 30, 40, 50, 60], [0, 0, 0, 0, 0, 100]])
    np.testing.assert_array_equal(chart.column("CMYKcm_c"), [50, 0])
    np.testing.assert_array_equal(chart.column("CMYKcm_C"), [10, 0])
    # The light cyan changed is written to its own column, the cyan kept.
    chart.ncolor[1, 4] = 25
    chart.write(tmp_path / "out.ti1")
    written = (tmp_path / "out.ti1").read_text().splitlines()
    assert written[-2].split()[:7] == ["2", "0", "0", "0", "0", "25", "100"]
    np.testing.assert_array_equal(redavudeva.read(tmp_path / "out.ti1").ncolor[1], [0, 0, 0, 0, 25, 100])


# A target's locations where a layout put them (A1 holds the black, B2 the paper) and an
# instrument's export numbering its readings in reading order, the location as the name.
TARGET = chart_text(["SAMPLE_ID", "SAMPLE_LOC", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"],
                    [[1, "B2", 0, 0, 0, 0], [2, "A1", 0, 0, 0, 100], [3, "B1", 0, 100, 100, 0],
                     [4, "A2", 100, 0, 100, 0]])
EXPORT = chart_text(["SAMPLE_ID", "SAMPLE_NAME"] + LAB,
                    [[1, "A1", 16, 0, 0], [2, "A2", 50, -65, 27], [3, "B1", 47, 68, 48],
                     [4, "B2", 95, 0, -2]])


def test_merge_refuses_a_reading_order_export_as_the_tool_does(tmp_path, write_chart, swatchlog):
    target, export = write_chart(TARGET, "target.it8"), write_chart(EXPORT, "export.txt")
    run = swatchlog("merge", target, export, "-o", tmp_path / "tool.it8")
    with pytest.raises(redavudeva.ChartError) as refused:
        redavudeva.merge(target, export, tmp_path / "ours.it8", allow_unpaired=True)
    assert run.returncode == 1
    assert run.stderr.strip() == f"swatchlog merge: {in_tool_terms(str(refused.value))}"
    # The remedy in Python's terms: the keyword argument, not the tool's option.
    assert "by='name' pairs by SAMPLE_LOC" in str(refused.value)
    assert "--by" not in str(refused.value)
    assert not (tmp_path / "ours.it8").exists()
    with pytest.warns(UserWarning, match="paired by SAMPLE_LOC"):
        redavudeva.merge(target, export, tmp_path / "ours.it8", by="name")
    # The paper (SAMPLE_ID 1, at B2) takes the paper's reading.
    assert redavudeva.read(tmp_path / "ours.it8").lab[0].tolist() == [95, 0, -2]
