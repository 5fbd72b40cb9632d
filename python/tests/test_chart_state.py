"""Fields and columns by name, text and file objects, pickling, packaged files read back."""

import io
import multiprocessing
import pathlib
import pickle
import subprocess
import warnings

import numpy as np
import pytest

import redavudeva
from conftest import EXAMPLES, chart_text

TEXT = chart_text(["SAMPLE_ID", "SAMPLE_LOC", "LAB_L", "LAB_A", "LAB_B", "STDEV_L"],
                  [["A01", "1A", 50.5, -2, 3.25, 0.1], ["A02", "1B", 60, 0, "n/a", 0.2]],
                  header='DESCRIPTOR "two patches"')


def test_fields_and_columns_as_the_file_has_them():
    chart = redavudeva.read_text(TEXT)
    assert chart.fields == ("SAMPLE_ID", "SAMPLE_LOC", "LAB_L", "LAB_A", "LAB_B", "STDEV_L")
    np.testing.assert_array_equal(chart.column("stdev_l"), [0.1, 0.2])
    assert chart.column("STDEV_L").dtype == np.float64
    assert chart.column("SAMPLE_LOC").tolist() == ["1A", "1B"]
    assert chart.column("LAB_B").tolist() == ["3.25", "n/a"]  # not every cell is a number
    with pytest.raises(KeyError, match="NO_SUCH"):
        chart.column("NO_SUCH")
    assert redavudeva.Chart.from_arrays(lab=[[50, 0, 0]]).fields == ()


def test_to_pandas_gives_a_text_cell_of_a_triple_as_nan():
    pytest.importorskip("pandas")
    with pytest.warns(UserWarning, match="n/a"):
        frame = redavudeva.read_text(TEXT).to_pandas()
    assert frame.loc[2, "STDEV_L"] == 0.2 and frame.loc[1, "SAMPLE_ID"] == "A01"
    assert np.isnan(frame.loc[2, "LAB_B"]) and frame.loc[2, "LAB_L"] == 60


def test_every_name_fields_lists_is_a_column():
    # A name that is no UTF-8 makes the file Latin-1: its byte is one character.
    text = TEXT.encode().replace(b"STDEV_L", b"\xccTDEV_L")
    with pytest.warns(UserWarning, match="not UTF-8"):
        chart = redavudeva.read_text(text)
    name = chart.fields[-1]
    assert name == "\u00ccTDEV_L"
    np.testing.assert_array_equal(chart.column(name), [0.1, 0.2])
    with pytest.raises(TypeError):
        chart.column(b"LAB_L")
    pytest.importorskip("pandas")
    frame = chart.to_pandas()
    assert list(frame.columns) == list(chart.fields)
    # Fields no array stands for are their cells; L*a*b* the chart's values.
    for field in ("SAMPLE_LOC", name):
        assert frame[field].tolist() == chart.column(field).tolist()
    np.testing.assert_array_equal(frame[["LAB_L", "LAB_A", "LAB_B"]].to_numpy(), chart.lab)


def test_text_bytes_and_file_objects_read_as_the_file_does(write_chart):
    from_file = redavudeva.read(write_chart(TEXT))
    for chart in (redavudeva.read_text(TEXT), redavudeva.read_text(TEXT.encode()),
                  redavudeva.read(io.StringIO(TEXT)), redavudeva.read(io.BytesIO(TEXT.encode()))):
        assert chart.path is None
        np.testing.assert_array_equal(chart.lab, from_file.lab)
        assert list(chart.sample_ids) == ["A01", "A02"] and chart.keywords == from_file.keywords
    with pytest.raises(redavudeva.ChartError, match="<text>") as error:
        redavudeva.read_text(TEXT.replace("END_DATA\n", ""))
    assert "/proc/" not in str(error.value)
    with pytest.raises(TypeError):
        redavudeva.read_text(42)


def same_chart(first, second):
    for space in ("cmyk", "rgb", "xyz", "lab", "density", "ncolor", "spectra", "wavelengths",
                  "sample_numbers", "sample_ids"):
        np.testing.assert_array_equal(getattr(first, space), getattr(second, space), err_msg=space)
    assert first.names == second.names and first.keywords == second.keywords
    assert first.fields == second.fields and first.conditions == second.conditions
    assert [t.fields for t in first.tables] == [t.fields for t in second.tables]
    for key in first.derived:
        np.testing.assert_array_equal(first.derived[key], second.derived[key])


def read_in_worker(path):
    return redavudeva.read(path)


def test_charts_pickle_and_cross_process_pools(tmp_path):
    proof = redavudeva.read(EXAMPLES / "press_proof.it8")
    again = pickle.loads(pickle.dumps(proof))
    same_chart(proof, again)
    # What write() compares against travels too: an edit after unpickling is carried alone.
    again.lab[0] = [1.0, 2.0, 3.0]
    again.write(tmp_path / "edited.it8")
    back = redavudeva.read(tmp_path / "edited.it8")
    np.testing.assert_array_equal(back.lab[0], [1.0, 2.0, 3.0])
    np.testing.assert_array_equal(back.lab[1:], proof.lab[1:])
    # The white of the colour's condition travels too: SCTV under D65 is
    # taken against D65's white, here and after unpickling.
    d65 = redavudeva.read(EXAMPLES / "press_proof.it8", illuminant="D65")
    sctv = redavudeva.tone_values(d65, method="sctv")
    assert redavudeva.tone_values(pickle.loads(pickle.dumps(d65)), method="sctv") == sctv
    assert sctv != redavudeva.tone_values(proof, method="sctv")
    paths = [EXAMPLES / "press_proof.it8", EXAMPLES / "press_sheet.it8"]
    with multiprocessing.get_context("spawn").Pool(2) as pool:
        charts = pool.map(read_in_worker, paths)
        assert pool.map(len, [proof, proof]) == [48, 48]
    for chart, path in zip(charts, paths):
        same_chart(chart, redavudeva.read(path))


def test_charts_unpickled_from_unaligned_buffers_hold_aligned_arrays(tmp_path):
    # Pickle protocol 5 hands arrays out of band, and a receiver (Dask's
    # workers) may give them back at any address: the chart takes its own
    # aligned copies, which the module reads through typed pointers.
    proof = redavudeva.read(EXAMPLES / "press_sheet.it8")
    buffers = []
    data = pickle.dumps(proof, protocol=5, buffer_callback=buffers.append)
    assert buffers, "the arrays went out of band"
    shifted = []
    for buffer in buffers:
        raw = buffer.raw()
        room = bytearray(raw.nbytes + 1)
        room[1:] = raw
        shifted.append(memoryview(room)[1:])
    again = pickle.loads(data, buffers=shifted)
    for array in (again.sample_numbers, again.lab, again.cmyk, again.spectra, again.wavelengths,
                  again.ncolor, again.derived["lab"]):
        assert array.flags.aligned
    same_chart(proof, again)
    again.write(tmp_path / "again.it8")
    same_chart(proof, redavudeva.read(tmp_path / "again.it8"))


def packaged_chart_files():
    try:
        listing = subprocess.run(["dpkg", "-L", "argyll-ref", "colord", "colord-data"],
                                 capture_output=True, text=True).stdout
    except OSError:
        return []
    suffixes = (".ti1", ".ti2", ".ti3", ".cie", ".sp", ".ccss", ".ccmx", ".it8", ".txt")
    return sorted({line for line in listing.splitlines()
                   if line.endswith(suffixes) and pathlib.Path(line).is_file()})


def test_every_packaged_chart_file_reads_back_as_it_was_written(tmp_path):
    files = packaged_chart_files()
    if not files:
        pytest.skip("none of the packages argyll-ref, colord, colord-data is installed")
    written = 0
    failures = []
    for number, path in enumerate(files):
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            try:
                chart = redavudeva.read(path)
            except (redavudeva.ChartError, ValueError, IndexError):
                continue  # a file the tool does not read either
            try:
                chart.write(tmp_path / f"{number}.txt")
                back = redavudeva.read(tmp_path / f"{number}.txt")
            except Exception as error:  # noqa: BLE001 - every failure is listed below
                failures.append(f"{path}: {error}")
                continue
        differs = [what for what, same in (
            ("fields", back.fields == chart.fields),
            ("ids", list(back.sample_ids) == list(chart.sample_ids)),
            ("names", back.names == chart.names), ("keywords", back.keywords == chart.keywords),
            ("spectra", np.array_equal(back.spectra, chart.spectra, equal_nan=True)),
            ("lab", np.array_equal(back.lab, chart.lab, equal_nan=True))) if not same]
        for field in chart.fields:
            a, b = chart.column(field), back.column(field)
            if a.dtype != b.dtype or not np.array_equal(a, b, equal_nan=a.dtype.kind == "f"):
                differs.append(f"column {field}")
        if differs:
            failures.append(f"{path}: {', '.join(differs)}")
        written += 1
    assert written > 10
    assert failures == []
