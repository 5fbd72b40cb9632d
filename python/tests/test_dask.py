"""redavudeva.dask on a LocalCluster of two worker processes against a serial loop."""

import warnings

import numpy as np
import pytest

import redavudeva
from conftest import chart_text

pandas = pytest.importorskip("pandas")
pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")
import redavudeva.dask as rdd  # noqa: E402 - after the skips

SHEETS = 300
FIELDS = ["SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "LAB_L", "LAB_A", "LAB_B"]
# Paper, the three solids and a grey of the reference (L*a*b* of a coated proof).
REFERENCE = [[1, 0, 0, 0, 0, 95, 0, -2], [2, 100, 0, 0, 0, 55, -37, -50],
             [3, 0, 100, 0, 0, 48, 74, -3], [4, 0, 0, 100, 0, 89, -5, 93],
             [5, 50, 40, 40, 0, 58, 0, 0]]


def sheet(number):
    """A measured sheet: the reference moved by an amount that grows with the
    sheet's number, one sheet in fifty broken (no data block) to show errors
    are rows too."""
    if number % 50 == 49:
        return "CGATS.17\nNUMBER_OF_FIELDS 1\n"
    shift = number / 100.0
    rows = [row[:5] + [row[5] - shift, row[6] + shift / 2, row[7]] for row in REFERENCE]
    return chart_text(FIELDS, rows)


@pytest.fixture(scope="module")
def archive(tmp_path_factory):
    folder = tmp_path_factory.mktemp("archive")
    reference = folder / "reference.it8"
    reference.write_text(chart_text(FIELDS, REFERENCE))
    paths = []
    for number in range(SHEETS):
        path = folder / f"sheet{number:03}.it8"
        path.write_text(sheet(number))
        paths.append(path)
    return reference, paths


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=":0") as cluster:
        with distributed.Client(cluster) as connected:
            yield connected


def serial_rows(reference, paths, **options):
    """What a loop in one process over compare() gives, row by row."""
    rows = []
    for path in paths:
        try:
            result = redavudeva.compare(reference, path, **options)
        except redavudeva.ChartError as error:
            rows.append({"file": str(path), "error": f"ChartError: {error}"})
            continue
        summary = result["summary"]["formula"]
        rows.append({"file": str(path), "paired": result["paired"], "formula": result["formula"],
                     "mean": summary["mean"], "median": summary["median"], "p95": summary["p95"],
                     "max": summary["max"], "within_tolerance": result["within_tolerance"],
                     "failed_rules": "; ".join(v["rule"] for v in result["verdicts"]
                                               if v["outcome"] == "fail"),
                     "error": ""})
    return rows


def test_sheets_compared_on_the_cluster_give_the_serial_summary(archive, client):
    reference, paths = archive
    options = {"formula": "cie76", "tolerance": "max<=1.5"}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        serial = serial_rows(reference, paths, **options)
    sheets = rdd.compare_sheets(reference, paths, partition_size=20, **options)
    # The work ran in the cluster's two worker processes.
    assert len(client.scheduler_info()["workers"]) == 2
    assert list(sheets.columns) == list(rdd.SHEET_COLUMNS) and len(sheets) == SHEETS
    for row, expected in zip(sheets.to_dict("records"), serial):
        for key, value in expected.items():
            assert row[key] == value, (row["file"], key)
    # The summary a press group reads: sheets out of tolerance, errors, and the
    # worst sheet. Sheet n moves L* by n/100 and a* by n/200, so its dE*ab is
    # n/100 * sqrt(1.25) on every patch: above 1.5 from sheet 135 on.
    broken = sheets["error"] != ""
    assert broken.sum() == SHEETS // 50
    out = sheets[~broken & (sheets["within_tolerance"] == False)]  # noqa: E712
    assert len(out) == sum(1 for n in range(135, SHEETS) if n % 50 != 49)
    worst = sheets.loc[sheets["max"].idxmax()]  # 299 is broken
    assert worst["file"].endswith("sheet298.it8")
    assert worst["max"] == pytest.approx(2.98 * 1.25 ** 0.5, abs=1e-9)


def test_every_patch_of_every_file_as_one_dask_frame(archive, client):
    reference, paths = archive
    good = [path for number, path in enumerate(paths) if number % 50 != 49][:40]
    frame = rdd.read_charts(good, colour=True)
    assert frame.npartitions == len(good)
    computed = frame.compute()
    expected = pandas.concat([redavudeva.read(path).to_pandas(colour=True).assign(file=str(path))
                              for path in good])
    assert len(computed) == len(good) * len(REFERENCE)
    assert list(computed.columns) == ["file"] + [c for c in expected.columns if c != "file"]
    np.testing.assert_array_equal(computed["LAB_L"].to_numpy(), expected["LAB_L"].to_numpy())
    assert computed["file"].tolist() == expected["file"].tolist()
    np.testing.assert_array_equal(computed.index.to_numpy(), expected.index.to_numpy())
