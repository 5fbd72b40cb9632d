"""compare(): the press check of 'swatchlog compare', its statistics, verdicts
and refusals, as a dict."""

import pytest

import redavudeva
from conftest import chart_text

FIELDS = ["SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "LAB_L", "LAB_A", "LAB_B"]
# Measured minus reference by hand: dE*ab 3 (dL* 3), 13 (3, 4, 12), 0 and 10 (dL* 10).
REFERENCE = [[1, 100, 0, 0, 0, 50, 10, 10], [2, 0, 100, 0, 0, 50, 10, -5],
             [3, 0, 0, 100, 0, 70, -20, 30], [4, 0, 0, 0, 0, 50, 0, 0]]
MEASURED = [[1, 100, 0, 0, 0, 53, 10, 10], [2, 0, 100, 0, 0, 53, 14, 7],
            [3, 0, 0, 100, 0, 70, -20, 30], [4, 0, 0, 0, 0, 60, 0, 0]]


def test_statistics_and_verdicts(write_chart):
    reference = write_chart(chart_text(FIELDS, REFERENCE))
    measured = write_chart(chart_text(FIELDS, MEASURED))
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


def test_a_difference_that_overflows_fails_and_is_counted(write_chart):
    # a* 1e200 against -1e200: dE*ab overflows to infinity.
    far = [row[:] for row in REFERENCE]
    far[1][6] = 1e200
    near = [row[:] for row in REFERENCE]
    near[1][6] = -1e200
    with pytest.warns(UserWarning, match="sample 2 has no finite colour difference"):
        result = redavudeva.compare(write_chart(chart_text(FIELDS, far)),
                                    write_chart(chart_text(FIELDS, near)), formula="cie76")
    assert result["within_tolerance"] is False
    assert result["summary"]["formula"]["count"] == 3
    assert result["summary"]["formula"]["not_finite"] == 1
    assert result["pairs"][0]["reference_id"] == "2"


def test_device_values_refuse_a_pairing_and_pair_by_device(write_chart):
    reference = write_chart(chart_text(FIELDS, REFERENCE))
    # The same patches in another row order under the ids 1 to 4.
    moved = [[i + 1] + row[1:] for i, row in enumerate(reversed(REFERENCE))]
    measured = write_chart(chart_text(FIELDS, moved))
    with pytest.raises(redavudeva.ChartError, match="differ in their CMYK values"):
        redavudeva.compare(reference, measured)
    result = redavudeva.compare(reference, measured, by="device")
    assert result["paired_by"] == "device" and result["summary"]["de76"]["max"] == 0
    with pytest.raises(ValueError, match="tolerance: column 5"):
        redavudeva.compare(reference, measured, tolerance="mean=<2")
