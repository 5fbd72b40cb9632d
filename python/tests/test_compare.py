"""compare(): the press check of 'swatchlog compare' as a dict."""

import pytest

import redavudeva
from conftest import PRESS_FIELDS, PRESS_MEASURED, PRESS_REFERENCE, chart_text


def test_statistics_and_verdicts(write_chart):
    reference = write_chart(chart_text(PRESS_FIELDS, PRESS_REFERENCE))
    measured = write_chart(chart_text(PRESS_FIELDS, PRESS_MEASURED))
    result = redavudeva.compare(reference, measured, formula="cie76",
                                tolerance="mean<=6.5, solids:max<13, paper:max<=9")
    # 0, 3, 10, 13: mean and median 6.5, population sd sqrt(27.25).
    summary = result["summary"]["formula"]
    assert (summary["mean"], summary["median"], summary["max"]) == (6.5, 6.5, 13)
    assert summary["stddev"] == pytest.approx(27.25 ** 0.5)
    assert result["mean_components"]["dL"] == 4 and result["mean_components"]["db"] == 3
    # The solids are samples 1-3, whose largest dE*ab 13 is not below 13; the
    # paper is sample 4, whose 10 exceeds 9.
    outcomes = [(v["rule"], v["patches"], v["outcome"]) for v in result["verdicts"]]
    assert outcomes == [("mean<=6.5", 4, "pass"), ("solids:max<13", 3, "fail"),
                        ("paper:max<=9", 1, "fail")]
    assert result["within_tolerance"] is False
    assert result["pairs"][0]["reference_id"] == "2"
    assert redavudeva.compare(reference, measured)["within_tolerance"] is None
    with pytest.raises(ValueError, match="tolerance: column 5"):
        redavudeva.compare(reference, measured, tolerance="mean=<2")
