"""A chart file over the size limit is refused before it is read."""

import io
import os

import pytest

import redavudeva
from conftest import chart_text


def test_a_file_over_max_input_is_refused_and_one_at_it_is_read(write_chart):
    text = chart_text(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], [[1, 50, 1, 2], [2, 60, 3, 4]])
    path = write_chart(text)
    size = len(text.encode())
    assert len(redavudeva.read(path, max_input=size)) == 2
    with pytest.raises(redavudeva.ChartError, match=f"is larger than {size - 1} bytes"):
        redavudeva.read(path, max_input=size - 1)
    # A file object gives at most one byte past the limit.
    assert len(redavudeva.read(io.BytesIO(text.encode()), max_input=size)) == 2
    source = io.BytesIO(text.encode())
    with pytest.raises(redavudeva.ChartError, match="is larger than"):
        redavudeva.read(source, max_input=size - 1)
    assert source.tell() == size  # size - 1 + 1 bytes asked for
    with pytest.raises(ValueError):
        redavudeva.read(path, max_input=0)


def test_a_sparse_file_over_the_default_limit_is_refused_unread(tmp_path):
    sparse = tmp_path / "sparse.it8"
    with open(sparse, "wb") as f:
        f.truncate((1 << 30) + 1)  # 1 GiB and one byte, no disk
    with pytest.raises(redavudeva.ChartError, match="is larger than 1 GiB"):
        redavudeva.read(sparse)
    assert os.stat(sparse).st_blocks == 0
