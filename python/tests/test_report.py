"""report(): the press-check page of 'swatchlog report' from two charts."""

import pytest

import redavudeva
from conftest import chart_text
from conftest import PRESS_FIELDS as FIELDS, PRESS_MEASURED as MEASURED, PRESS_REFERENCE as REFERENCE


def test_same_page_as_the_tool_and_the_result_of_compare(write_chart, tmp_path, swatchlog,
                                                          monkeypatch):
    # The page states when it was made: both take that time from SOURCE_DATE_EPOCH.
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "1767225600")
    reference = write_chart(chart_text(FIELDS, REFERENCE))
    measured = write_chart(chart_text(FIELDS, MEASURED))
    result = redavudeva.report(reference, measured, tmp_path / "python.html", formula="cie76",
                               tolerance="mean<=5", worst=2)
    assert result["within_tolerance"] is False  # mean 6.5
    assert result == redavudeva.compare(reference, measured, formula="cie76", tolerance="mean<=5")
    run = swatchlog("report", reference, measured, "-o", tmp_path / "tool.html",
                    "--formula", "cie76", "--tolerance", "mean<=5", "--worst", "2")
    assert run.returncode == 3, run.stderr  # written, outside tolerance
    assert (tmp_path / "python.html").read_bytes() == (tmp_path / "tool.html").read_bytes()
    # 1767225600 s after 1970 is 2026-01-01 00:00 UTC (56 years with 14 leap days: 20454 days).
    assert b"2026-01-01 00:00 UTC" in (tmp_path / "tool.html").read_bytes()


def test_a_chart_that_cannot_be_read_leaves_no_page(write_chart, tmp_path):
    reference = write_chart(chart_text(FIELDS, REFERENCE))
    with pytest.raises(redavudeva.ChartError):
        redavudeva.report(reference, tmp_path / "missing.it8", tmp_path / "report.html")
    assert not (tmp_path / "report.html").exists()
    with pytest.raises(ValueError):
        redavudeva.report(reference, reference, tmp_path / "report.html", worst=0)
