"""Write-back: a read chart written keeps what the file held (ids, names,
extra columns, keywords, the digits of every value left alone), carries what
was changed, and refuses with the reason what a chart file cannot carry."""

import warnings

import numpy as np
import pytest

import redavudeva
from conftest import EXAMPLES, chart_text

MEASURED = chart_text(
    ["SAMPLE_ID", "SAMPLE_NAME", "SAMPLE_LOC", "XYZ_X", "XYZ_Y", "XYZ_Z", "STDEV_Y", "VENDOR_FLAG"],
    [["A01", '"Cyan"', "A1", "0.0123", "0.02", "0.0456", "0.001", "ok"],
     ["A02", '"Paper"', "A2", "0.9642", "1.0000", "0.8249", "0.000", "n/a"],
     ["B01", '"Black"', "B1", "0.0031", "0.0032", "0.0027", "0.002", "ok"]],
    header='ORIGINATOR "bench"\nMEASUREMENT_CONDITION "M1"\n# measured twice\n'
           'KEYWORD "INSTRUMENT_SN"\nINSTRUMENT_SN "12345"')


def data_rows(path):
    lines = path.read_text().splitlines()
    return [line.split() for line in lines[lines.index("BEGIN_DATA") + 1:lines.index("END_DATA")]]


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


def test_a_built_chart_keeps_small_values_and_empty_names(tmp_path):
    chart = redavudeva.Chart.from_arrays(names=["A", ""], xyz=[[0.0123, 0.5, 1e-4], [0.9642, 1, 0.8249]])
    chart.write(tmp_path / "out.it8")
    back = redavudeva.read(tmp_path / "out.it8")
    np.testing.assert_array_equal(back.xyz, chart.xyz)
    assert back.names == ["A", ""] and list(back.sample_ids) == ["1", "2"]


def test_a_table_of_several_is_written_alone_with_a_warning(tmp_path):
    two = MEASURED + chart_text(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], [[1, 50, 0, 0]])
    chart = redavudeva.read_text(two, table=2)
    with pytest.warns(UserWarning, match="the other 1 table is not written"):
        chart.write(tmp_path / "out.it8")
    assert redavudeva.read(tmp_path / "out.it8").fields == chart.fields


def test_twelve_channels_come_back_in_their_order(tmp_path):
    values = np.arange(24.0).reshape(2, 12)
    chart = redavudeva.Chart.from_arrays(ncolor=values)
    assert chart.ncolor_names[:2] == ["12CLR_01", "12CLR_02"]
    chart.write(tmp_path / "n.it8")
    np.testing.assert_array_equal(redavudeva.read(tmp_path / "n.it8").ncolor, values)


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


def test_spectra_a_file_holds_in_percent_go_back_in_percent(tmp_path):
    text = chart_text(["SAMPLE_ID", "SPEC_400", "SPEC_500", "SPEC_600", "SPEC_700"],
                      [[1, "50.00", "60.00", "70.00", "80.00"], [2, "5.00", "6.00", "7.00", "8.00"]],
                      header="SPECTRAL_BANDS 4\nSPECTRAL_START_NM 400\nSPECTRAL_END_NM 700\n"
                             "SPECTRAL_NORM 100")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        chart = redavudeva.read_text(text)
    np.testing.assert_allclose(chart.spectra[0], [0.5, 0.6, 0.7, 0.8])
    chart.spectra[1, 0] = 0.0625
    chart.write(tmp_path / "out.txt")
    assert data_rows(tmp_path / "out.txt") == [["1", "50.00", "60.00", "70.00", "80.00"],
                                                ["2", "6.25", "6.00", "7.00", "8.00"]]


def test_spectra_named_in_thousandths_go_back_into_their_own_columns(tmp_path):
    # SPEC_400000 is 400 nm, as the header's wavelengths say.
    text = chart_text(["SAMPLE_ID", "SPEC_400000", "SPEC_500000", "SPEC_600000"],
                      [[1, "0.5", "0.6", "0.7"]],
                      header="SPECTRAL_BANDS 3\nSPECTRAL_START_NM 400.0\nSPECTRAL_END_NM 600.0")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        chart = redavudeva.read_text(text)
    np.testing.assert_array_equal(chart.wavelengths, [400, 500, 600])
    chart.spectra[0, 0] = 0.25
    chart.write(tmp_path / "out.txt")
    lines = (tmp_path / "out.txt").read_text().splitlines()
    assert lines[lines.index("BEGIN_DATA_FORMAT") + 1].split() == [
        "SAMPLE_ID", "SPEC_400000", "SPEC_500000", "SPEC_600000"]
    assert data_rows(tmp_path / "out.txt") == [["1", "0.25", "0.6", "0.7"]]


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


def spectral_chart(header=""):
    """Two patches of flat spectra (0.5 and 0.2) beside the file's own XYZ,
    L*a*b* and densities, which are placeholders."""
    fields = (["SAMPLE_ID"] + [f"SPECTRAL_NM_{nm}" for nm in range(380, 740, 10)]
              + ["XYZ_X", "XYZ_Y", "XYZ_Z", "LAB_L", "LAB_A", "LAB_B", "D_RED", "D_GREEN", "D_BLUE", "D_VIS"])
    colour = [1, 2, 3, 4, 5, 6, 0.1, 0.2, 0.3, 0.4]
    return chart_text(fields, [[1] + [0.5] * 36 + colour, [2] + [0.2] * 36 + colour], header)


def test_changed_spectra_do_not_keep_the_files_old_colour(write_chart, tmp_path):
    chart = redavudeva.read(write_chart(spectral_chart()))
    chart.spectra[1] = 0.8
    with pytest.warns(UserWarning, match="the spectra of sample 2 changed; their XYZ_X, XYZ_Y, "
                                         "XYZ_Z, LAB_L, LAB_A and LAB_B are derived again"):
        chart.write(tmp_path / "out.it8")
    back = redavudeva.read(tmp_path / "out.it8")
    # A flat 80 % reflector: Y = 80 (white Y = 100), L* = 116 * 0.8^(1/3) - 16,
    # neutral; the library's XYZ are single precision.
    assert back.xyz[1, 1] == pytest.approx(80, abs=1e-5)
    assert back.lab[1] == pytest.approx([116 * 0.8 ** (1 / 3) - 16, 0, 0], abs=1e-4)
    np.testing.assert_array_equal(back.xyz[0], [1, 2, 3])  # the file's own, spectrum unchanged
    # The densities were measured under a status the file does not state:
    # left out, the reader derives them (-log10 of a flat 0.8 is 0.0969).
    assert "D_RED" not in back.fields and back.derived["density"].all()
    assert back.density[1, 0] == pytest.approx(-np.log10(0.8), abs=1e-5)


def test_colour_under_a_condition_without_data_is_left_out_with_a_word(write_chart, tmp_path):
    # The file's own XYZ and L*a*b* stand under its condition; none can be
    # derived from spectra under it.
    chart = redavudeva.read(write_chart(spectral_chart('ILLUMINANT "Q9"')))
    np.testing.assert_array_equal(chart.lab[0], [4, 5, 6])
    chart.spectra[0] = 0.7
    with pytest.warns(UserWarning, match="LAB_B are left out, since no colour is derived"):
        chart.write(tmp_path / "out.it8")
    lines = (tmp_path / "out.it8").read_text().splitlines()
    written = lines[lines.index("BEGIN_DATA_FORMAT") + 1].split()
    assert not {"XYZ_X", "LAB_L", "D_VIS"} & set(written) and "SPECTRAL_NM_380" in written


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
