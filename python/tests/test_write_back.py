"""A read chart written keeps what the file held, carries changes, refuses the impossible."""

import numpy as np
import pytest

import redavudeva
from conftest import EXAMPLES, chart_text, data_rows

MEASURED = chart_text(
    ["SAMPLE_ID", "SAMPLE_NAME", "SAMPLE_LOC", "XYZ_X", "XYZ_Y", "XYZ_Z", "STDEV_Y", "VENDOR_FLAG"],
    [["A01", '"Cyan"', "A1", "0.0123", "0.02", "0.0456", "0.001", "ok"],
     ["A02", '"Paper"', "A2", "0.9642", "1.0000", "0.8249", "0.000", "n/a"],
     ["B01", '"Black"', "B1", "0.0031", "0.0032", "0.0027", "0.002", "ok"]],
    header='ORIGINATOR "bench"\nMEASUREMENT_CONDITION "M1"\n# measured twice\n'
           'KEYWORD "INSTRUMENT_SN"\nINSTRUMENT_SN "12345"')


def test_a_chart_written_unchanged_keeps_every_cell_keyword_and_line(write_chart, tmp_path):
    chart = redavudeva.read(write_chart(MEASURED))
    chart.write(tmp_path / "out.it8")
    text = (tmp_path / "out.it8").read_text()
    assert data_rows(tmp_path / "out.it8") == [row.split() for row in MEASURED.splitlines()[-4:-1]]
    for line in ('ORIGINATOR "bench"', 'MEASUREMENT_CONDITION "M1"', "# measured twice",
                 'INSTRUMENT_SN "12345"'):
        assert line in text
    back = redavudeva.read(tmp_path / "out.it8")
    assert back.fields == chart.fields == ("SAMPLE_ID", "SAMPLE_NAME", "SAMPLE_LOC", "XYZ_X",
                                           "XYZ_Y", "XYZ_Z", "STDEV_Y", "VENDOR_FLAG")
    assert list(back.sample_ids) == ["A01", "A02", "B01"] and back.names == ["Cyan", "Paper", "Black"]
    np.testing.assert_array_equal(back.xyz, chart.xyz)
    assert back.xyz[0, 0] == 0.0123
    assert back.keywords == chart.keywords


def test_changes_are_carried_and_everything_else_keeps_its_text(write_chart, tmp_path):
    chart = redavudeva.read(write_chart(MEASURED))
    chart.xyz[1, 1] = 0.98765
    chart.sample_ids[2] = "B02"
    chart.names[0] = "Cyan-100"
    chart.keywords["ORIGINATOR"] = '"lab"'
    del chart.keywords["MEASUREMENT_CONDITION"]
    chart.keywords["OPERATOR"] = "Ada"
    chart.write(tmp_path / "out.it8")
    rows = data_rows(tmp_path / "out.it8")
    assert rows[1][:6] == ["A02", '"Paper"', "A2", "0.9642", "0.98765", "0.8249"]
    back = redavudeva.read(tmp_path / "out.it8")
    assert list(back.sample_ids) == ["A01", "A02", "B02"]
    assert back.names == ["Cyan-100", "Paper", "Black"]
    assert back.keywords["ORIGINATOR"] == '"lab"' and back.keywords["OPERATOR"] == '"Ada"'
    assert "MEASUREMENT_CONDITION" not in back.keywords
    assert back.column("VENDOR_FLAG").tolist() == ["ok", "n/a", "ok"]


def test_precision_per_space_applies_to_every_value_of_that_space(write_chart, tmp_path):
    chart = redavudeva.read(write_chart(MEASURED))
    chart.write(tmp_path / "out.it8", precision={"xyz": 3})
    assert [row[3:6] for row in data_rows(tmp_path / "out.it8")][0] == ["0.012", "0.020", "0.046"]
    assert data_rows(tmp_path / "out.it8")[0][6] == "0.001"  # STDEV_Y is no space of the chart
    with pytest.raises(ValueError, match="none of cmyk"):
        chart.write(tmp_path / "x.it8", precision={"hsv": 2})


def test_a_derived_space_left_alone_is_not_written_and_an_edited_one_is(tmp_path):
    proof = redavudeva.read(EXAMPLES / "press_proof.it8")
    assert proof.derived["lab"].all()
    proof.write(tmp_path / "same.it8")
    assert "LAB_L" not in redavudeva.read(tmp_path / "same.it8").fields
    proof.lab[3] = [50.0, 1.0, -1.0]
    proof.density[0] = [1.5, 0.25, 0.125, 0.5]
    proof.write(tmp_path / "edited.it8")
    back = redavudeva.read(tmp_path / "edited.it8")
    assert not back.derived["lab"].any() and not back.derived["density"].any()
    np.testing.assert_array_equal(back.lab[3], [50.0, 1.0, -1.0])
    np.testing.assert_array_equal(back.lab[:3], proof.lab[:3])  # the values the layer showed
    np.testing.assert_array_equal(back.density[0], [1.5, 0.25, 0.125, 0.5])
    np.testing.assert_array_equal(back.density[1:], proof.density[1:])
    np.testing.assert_array_equal(back.spectra, proof.spectra)
    proof.wavelengths[0] = 385
    with pytest.raises(ValueError, match="wavelengths of a read chart"):
        proof.write(tmp_path / "moved.it8")


REFUSED = [
    (lambda c: c.xyz.__setitem__((0, 0), np.nan), "xyz of sample 1"),
    (lambda c: c.sample_ids.__setitem__(1, "A 2"), "sample 2"),
    (lambda c: c.names.__setitem__(2, 'say "hi"'), "sample 3"),
    (lambda c: c.keywords.__setitem__("NUMBER OF", "1"), "cannot be written as a keyword"),
    (lambda c: c.sample_numbers.__setitem__(0, 7), "positions"),
]


@pytest.mark.parametrize("change, words", REFUSED)
def test_what_a_file_cannot_carry_is_refused_and_nothing_is_written(write_chart, tmp_path, change,
                                                                    words):
    chart = redavudeva.read(write_chart(MEASURED))
    change(chart)
    with pytest.raises(ValueError, match=words):
        chart.write(tmp_path / "out.it8")
    assert not (tmp_path / "out.it8").exists()


def test_channel_names_must_be_ones_the_reader_takes_in_that_order(tmp_path):
    values = [[10.0, 20.0], [30.0, 40.0]]
    for names, words in ((["Cyan", "Magenta"], "CLR or PC"), (["2CLR_2", "2CLR_1"], "order")):
        with pytest.raises(ValueError, match=words):
            redavudeva.Chart.from_arrays(ncolor=values, ncolor_names=names).write(tmp_path / "n.it8")
    redavudeva.Chart.from_arrays(ncolor=values, ncolor_names=["PC_ORANGE", "PC_VIOLET"]).write(
        tmp_path / "n.it8")
    back = redavudeva.read(tmp_path / "n.it8")
    assert back.ncolor_names == ["PC_ORANGE", "PC_VIOLET"]
    np.testing.assert_array_equal(back.ncolor, values)
    # Twelve channels, named with two digits, come back in their order.
    twelve = np.arange(24.0).reshape(2, 12)
    chart = redavudeva.Chart.from_arrays(ncolor=twelve)
    assert chart.ncolor_names[:2] == ["12CLR_01", "12CLR_02"]
    chart.write(tmp_path / "n.it8")
    np.testing.assert_array_equal(redavudeva.read(tmp_path / "n.it8").ncolor, twelve)


def test_a_table_of_several_is_written_alone_with_a_warning(tmp_path):
    two = MEASURED + chart_text(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], [[1, 50, 0, 0]])
    chart = redavudeva.read_text(two, table=2)
    with pytest.warns(UserWarning, match="the other 1 table is not written"):
        chart.write(tmp_path / "out.it8")
    assert redavudeva.read(tmp_path / "out.it8").fields == chart.fields


def test_colour_read_under_another_condition_is_not_written_into_the_files_columns(write_chart,
                                                                                   tmp_path):
    path = write_chart(EXAMPLES.joinpath("press_proof.it8").read_text())
    proof = redavudeva.read(path)
    proof.lab[0] = [50.0, 0.0, 0.0]
    proof.write(tmp_path / "with_lab.it8")  # the file now has L*a*b* columns under D50/2
    chart = redavudeva.read(tmp_path / "with_lab.it8", illuminant="D65", observer=10)
    chart.write(tmp_path / "unchanged.it8")  # left alone, the file's columns stay
    np.testing.assert_array_equal(redavudeva.read(tmp_path / "unchanged.it8").lab[0], [50.0, 0, 0])
    chart.lab[1] = [60.0, 0.0, 0.0]
    with pytest.raises(ValueError, match="another condition"):
        chart.write(tmp_path / "mixed.it8")


def test_a_quoted_name_with_blanks_keeps_every_column_in_its_place(write_chart, tmp_path):
    # Cut at every blank, "Paper white" took two cells: column() gave another
    # field's cells and a written chart shifted every value after the name.
    chart = redavudeva.read(write_chart(chart_text(
        ["SAMPLE_ID", "SAMPLE_NAME", "LAB_L", "LAB_A", "LAB_B", "BATCH"],
        [[1, '"Paper white"', 95, 0, 1, "x1"], [2, "Black", 16, 0, 1, "x2"]])))
    assert chart.column("BATCH").tolist() == ["x1", "x2"]
    chart.lab[0, 0] = 94
    chart.write(tmp_path / "out.it8")
    back = redavudeva.read(tmp_path / "out.it8")
    assert back.names == ["Paper white", "Black"] and back.column("BATCH").tolist() == ["x1", "x2"]
    np.testing.assert_array_equal(back.lab, [[94, 0, 1], [16, 0, 1]])


@pytest.mark.parametrize("value, error", [
    (None, TypeError), (True, TypeError), ([1, 2], TypeError), (float("nan"), ValueError),
])
def test_keyword_values_are_str_int_or_float(write_chart, tmp_path, value, error):
    chart = redavudeva.read(write_chart(MEASURED))
    chart.keywords["OPERATOR"] = value
    with pytest.raises(error, match="OPERATOR"):
        chart.write(tmp_path / "out.it8")
    with pytest.raises(error, match="OPERATOR"):
        redavudeva.Chart.from_arrays(lab=[[50, 0, 0]], keywords={"OPERATOR": value})
    assert not (tmp_path / "out.it8").exists()
    chart.keywords.update(OPERATOR="Ada", PASSES=np.int64(3), SPEED=0.25)
    chart.write(tmp_path / "out.it8")
    back = redavudeva.read(tmp_path / "out.it8").keywords
    assert (back["OPERATOR"], back["PASSES"], back["SPEED"]) == ('"Ada"', "3", "0.25")
