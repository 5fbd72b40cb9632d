"""Every function that takes a chart file takes a Chart too, edits included."""

import warnings

import numpy as np
import pytest

import redavudeva
from conftest import EXAMPLES, chart_text
from conftest import PRESS_FIELDS as FIELDS, PRESS_MEASURED as MEASURED, PRESS_REFERENCE as REFERENCE


def test_compare_of_charts_equals_compare_of_their_files():
    proof, sheet = EXAMPLES / "press_proof.it8", EXAMPLES / "press_sheet.it8"
    options = dict(formula="cmc:2:1", tolerance="mean<=3, p95<=6")
    by_path = redavudeva.compare(proof, sheet, **options)
    charts = redavudeva.read(proof), redavudeva.read(sheet)
    assert redavudeva.compare(*charts, **options) == by_path
    assert redavudeva.compare(charts[0], sheet, **options) == by_path
    assert redavudeva.compare(proof, charts[1], **options) == by_path


def test_a_chart_is_compared_with_its_edits(write_chart):
    reference = redavudeva.read(write_chart(chart_text(FIELDS, REFERENCE)))
    measured = redavudeva.read(write_chart(chart_text(FIELDS, MEASURED)))
    # Sample 4 measured L* 60 against 50; set to 54 it differs by 4 (dE*ab).
    measured.lab[3, 0] = 54
    result = redavudeva.compare(reference, measured, formula="cie76")
    by_sample = {pair["reference_sample"]: pair["de76"] for pair in result["pairs"]}
    # By hand: (3, 0, 0) gives 3, (3, 4, 12) gives 13, nothing 0, (4, 0, 0) gives 4.
    assert by_sample == {1: 3, 2: 13, 3: 0, 4: 4}
    # A chart built from arrays is compared as written.
    built = redavudeva.Chart.from_arrays(cmyk=[row[1:5] for row in REFERENCE],
                                         lab=[row[5:] for row in REFERENCE])
    assert redavudeva.compare(built, measured, formula="cie76")["pairs"] == result["pairs"]


def test_a_chart_is_one_table_and_names_itself_in_messages(write_chart):
    reference = redavudeva.read(write_chart(chart_text(FIELDS, REFERENCE)))
    with pytest.raises(ValueError, match="a Chart is one table already"):
        redavudeva.compare(reference, reference, reference_table=1)
    empty = redavudeva.Chart.from_arrays(cmyk=[row[1:5] for row in REFERENCE])
    with pytest.raises(redavudeva.ChartError, match="^<chart>: the chart carries no L"):
        redavudeva.compare(reference, empty)
    with pytest.raises(redavudeva.ChartError, match="<chart read from "):
        redavudeva.compare(redavudeva.read(write_chart(chart_text(FIELDS[:5], [r[:5] for r in REFERENCE]))),
                           reference)


def test_report_takes_charts(tmp_path):
    proof, sheet = EXAMPLES / "press_proof.it8", EXAMPLES / "press_sheet.it8"
    by_path = redavudeva.report(proof, sheet, tmp_path / "paths.html")
    by_chart = redavudeva.report(redavudeva.read(proof), redavudeva.read(sheet),
                                 tmp_path / "charts.html")
    assert by_chart == by_path
    page = (tmp_path / "charts.html").read_text()
    assert f"&lt;chart read from {proof}&gt;" in page
    assert page.count('data-sample-id="') == (tmp_path / "paths.html").read_text().count('data-sample-id="')


def test_merge_and_target_take_charts(tmp_path, write_chart):
    target_text = chart_text(FIELDS[:5], [row[:5] for row in REFERENCE])
    target_path = write_chart(target_text, "target.it8")
    measured_path = write_chart(chart_text(FIELDS, MEASURED), "measured.it8")
    redavudeva.merge(target_path, measured_path, tmp_path / "paths.it8")
    target = redavudeva.read(target_path)
    # Merging into the file the chart was read from loses nothing: the chart is in memory.
    redavudeva.merge(target, redavudeva.read(measured_path), target_path)
    by_path, by_chart = redavudeva.read(tmp_path / "paths.it8"), redavudeva.read(target_path)
    np.testing.assert_array_equal(by_chart.lab, by_path.lab)
    np.testing.assert_array_equal(by_chart.cmyk, by_path.cmyk)
    assert list(by_chart.sample_ids) == list(by_path.sample_ids)
    with pytest.raises(ValueError, match="is an input file"):
        redavudeva.merge(target_path, measured_path, measured_path)

    with warnings.catch_warnings():
        warnings.simplefilter("error")
        redavudeva.write_target(target, tmp_path / "target.it8")
    assert redavudeva.read(tmp_path / "target.it8").cmyk.tolist() == [row[1:5] for row in REFERENCE]
