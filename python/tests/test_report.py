"""report(): the press-check page of 'swatchlog report' from two charts."""

import html.parser

import pytest

import redavudeva
from conftest import chart_text
from conftest import PRESS_FIELDS as FIELDS, PRESS_MEASURED as MEASURED, PRESS_REFERENCE as REFERENCE


class PatchElements(html.parser.HTMLParser):
    """The data-sample-id and data-de of every element of class "patch"."""

    def __init__(self):
        super().__init__()
        self.patches = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if attributes.get("class") == "patch":
            self.patches.append((tag, attributes["data-sample-id"], float(attributes["data-de"])))


def test_page_holds_every_patch_with_its_difference(write_chart, tmp_path):
    reference = write_chart(chart_text(FIELDS, REFERENCE))
    measured = write_chart(chart_text(FIELDS, MEASURED))
    page = tmp_path / "report.html"
    result = redavudeva.report(reference, measured, page, formula="cie76", tolerance="mean<=5",
                               worst=2)
    assert result["within_tolerance"] is False  # mean 6.5
    assert result == redavudeva.compare(reference, measured, formula="cie76", tolerance="mean<=5")
    parser = PatchElements()
    parser.feed(page.read_text(encoding="utf-8"))
    drawn = {sample: de for tag, sample, de in parser.patches if tag == "g"}
    assert drawn == {"1": 3.0, "2": 13.0, "3": 0.0, "4": 10.0}
    listed = [(sample, de) for tag, sample, de in parser.patches if tag == "tr"]
    assert listed == [("2", 13.0), ("4", 10.0)]  # the two worst


def test_same_page_as_the_tool(write_chart, tmp_path, swatchlog, monkeypatch):
    # The page states when it was made: both take that time from SOURCE_DATE_EPOCH.
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "1767225600")
    reference = write_chart(chart_text(FIELDS, REFERENCE))
    measured = write_chart(chart_text(FIELDS, MEASURED))
    redavudeva.report(reference, measured, tmp_path / "python.html", tolerance="p95<=20")
    run = swatchlog("report", reference, measured, "-o", tmp_path / "tool.html",
                    "--tolerance", "p95<=20")
    assert run.returncode == 0, run.stderr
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
