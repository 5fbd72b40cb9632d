"""UTF-8, Latin-1 with a warning, or a named encoding; never a lone surrogate; bytes kept."""

import warnings

import pytest

import redavudeva
from conftest import chart_text

# A name and a keyword with letters outside ASCII: "été" is e9 74 e9 in Latin-1.
TEXT = chart_text(["SAMPLE_ID", "SAMPLE_NAME", "LAB_L", "LAB_A", "LAB_B"],
                  [["A1", '"\u00e9t\u00e9"', 50, 0, 0], ["A2", '"hiver"', 60, 1, 1]],
                  header='OPERATOR "Ren\u00e9e"')


def no_surrogates(*texts):
    return not any(0xD800 <= ord(c) <= 0xDFFF for text in texts for c in text)


def test_a_latin1_file_reads_as_latin1_with_a_warning_and_writes_its_bytes_back(write_chart, tmp_path):
    path = write_chart(TEXT.encode("latin-1"))
    with pytest.warns(UserWarning, match=r"not UTF-8 \(byte 0xE9 on line 2\); it is read as Latin-1"):
        chart = redavudeva.read(path)
    assert chart.encoding == "latin-1"
    assert chart.names == ["\u00e9t\u00e9", "hiver"] and chart.keywords["OPERATOR"] == '"Ren\u00e9e"'
    assert no_surrogates(*chart.names, *chart.keywords.values(), *chart.fields)
    chart.write(tmp_path / "same.it8")
    written = (tmp_path / "same.it8").read_bytes()
    assert b'"\xe9t\xe9"' in written and b'"Ren\xe9e"' in written
    # A changed text is written in Latin-1 too; one Latin-1 cannot hold is refused.
    chart.names = ["\u00e7a", "hiver"]
    chart.write(tmp_path / "changed.it8")
    assert b'"\xe7a"' in (tmp_path / "changed.it8").read_bytes()
    with pytest.raises(ValueError, match="latin-1 has no bytes for"):
        chart.names = ["\u20ac", "hiver"]
    # Text given as str with Latin-1 named is written in Latin-1 too.
    redavudeva.read_text(TEXT, encoding="latin-1").write(tmp_path / "str.it8")
    assert b'"\xe9t\xe9"' in (tmp_path / "str.it8").read_bytes()


def test_utf8_reads_without_a_word_and_an_encoding_can_be_named(write_chart):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        chart = redavudeva.read(write_chart(TEXT.encode("utf-8")))
    assert chart.encoding == "utf-8" and chart.names[0] == "\u00e9t\u00e9"
    assert redavudeva.read_text(TEXT).encoding == "utf-8"
    with pytest.warns(UserWarning, match="<text>: the text is not UTF-8"):
        assert redavudeva.read_text(TEXT.encode("latin-1")).names == chart.names
    latin1 = write_chart(TEXT.encode("latin-1"))
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        named = redavudeva.read(latin1, encoding="ISO-8859-1")
    assert named.encoding == "latin-1" and named.names[0] == "\u00e9t\u00e9"
    # cp1252 reads the same bytes as the same letters.
    assert redavudeva.read(latin1, encoding="cp1252").names[0] == "\u00e9t\u00e9"
    with pytest.raises(ValueError, match="the text is not utf-8"):
        redavudeva.read(latin1, encoding="utf-8")
    with pytest.raises(LookupError):
        redavudeva.read(latin1, encoding="no-such-codec")


def test_frames_and_results_of_a_latin1_chart_hold_its_letters(write_chart, tmp_path):
    pandas = pytest.importorskip("pandas")
    with pytest.warns(UserWarning):
        chart = redavudeva.read(write_chart(TEXT.encode("latin-1")))
    frame = chart.to_pandas()
    frame.to_csv(tmp_path / "frame.csv")  # no lone surrogate to refuse
    assert pandas.read_csv(tmp_path / "frame.csv")["SAMPLE_NAME"].tolist() == chart.names
    assert frame.attrs["encoding"] == "latin-1"
    made = redavudeva.from_pandas(frame)
    made.write(tmp_path / "made.it8")
    assert b'"\xe9t\xe9"' in (tmp_path / "made.it8").read_bytes()
    result = redavudeva.compare(chart, chart)
    assert {pair["name"] for pair in result["pairs"]} == {"\u00e9t\u00e9", "hiver"}


def test_chart_text_given_to_read_is_refused_with_a_hint():
    with pytest.raises(ValueError, match="looks like chart text, which read_text"):
        redavudeva.read(TEXT)
    with pytest.raises(ValueError, match="read_text"):
        redavudeva.read(TEXT.encode())
