"""Archives of charts on a Dask cluster: every patch of many files as one Dask
DataFrame, and many measured sheets compared with a reference.

Each file is read, and each sheet compared, by the package's own functions
(``read()``, ``Chart.to_pandas()``, ``compare()``) in the worker that holds the
task, so a run on a ``dask.distributed`` cluster gives what a loop over the
files in one process gives. Needs Dask and pandas (Debian: python3-dask,
python3-distributed for a cluster, python3-pandas); the package itself does
not. With a ``distributed.Client`` made (``Client(cluster)``), Dask runs the
work on its cluster; otherwise on its local scheduler.

Recipe, for a press group's day of sheets::

    from dask.distributed import Client, LocalCluster
    import redavudeva.dask as rdd

    with LocalCluster(n_workers=8, threads_per_worker=1) as cluster, Client(cluster):
        sheets = rdd.compare_sheets("reference.it8", paths, preset="iso12647-7")
    failed = sheets[sheets["within_tolerance"] == False]    # noqa: E712
    print(len(sheets), "sheets,", len(failed), "out of tolerance")
"""

import os

import dask
import dask.bag
import dask.dataframe
import pandas

import redavudeva

__all__ = ["compare_sheets", "read_charts", "sheet_row", "SHEET_COLUMNS"]

# The columns of compare_sheets(), in order.
SHEET_COLUMNS = ("file", "paired", "formula", "mean", "median", "p95", "max", "within_tolerance",
                 "failed_rules", "error")


def _chart_frame(path, colour, read_options):
    frame = redavudeva.read(path, **read_options).to_pandas(colour=colour)
    frame.insert(0, "file", os.fspath(path))
    return frame


def read_charts(paths, *, colour=True, **read_options):
    """Every patch of every chart file in `paths` as one Dask DataFrame.

    One partition per file: the file's Chart.to_pandas(colour=colour) with a
    first column "file" (the path as given, str), indexed by sample number
    within its file. ``read_options`` go to read() (table, illuminant, observer,
    encoding, max_input). The columns are those of the first file; a file of
    other fields has its frame put into them (a column it lacks holds NaN, a
    field the first lacks is left out), so give files of one layout. Nothing is
    read but the first file until the frame is computed; a file that cannot be
    read raises its error (ChartError ...) then.
    """
    paths = [os.fspath(path) for path in paths]
    if not paths:
        raise ValueError("read_charts() needs at least one path")
    meta = _chart_frame(paths[0], colour, read_options).iloc[0:0]

    def part(path):
        return _chart_frame(path, colour, read_options).reindex(columns=meta.columns)

    parts = [dask.delayed(part)(path) for path in paths]
    return dask.dataframe.from_delayed(parts, meta=meta, verify_meta=False)


def sheet_row(path, result=None, error=None):
    """The row of compare_sheets() for one sheet: from compare()'s dict
    `result`, or the `error` (an exception) that stopped it.

    "file" is the path as given, "paired" the pairs compared, "formula" the
    formula's name, "mean", "median", "p95" and "max" its differences, and
    "within_tolerance" and "failed_rules" (the rules that failed, joined by
    "; ") the verdicts (None without rules); "error" is "" or the error's type
    and message.
    """
    row = dict.fromkeys(SHEET_COLUMNS)
    row["file"] = os.fspath(path) if not isinstance(path, redavudeva.Chart) else repr(path)
    if error is not None:
        row["error"] = f"{type(error).__name__}: {error}"
        return row
    summary = result["summary"]["formula"]
    row.update(paired=result["paired"], formula=result["formula"], mean=summary["mean"],
               median=summary["median"], p95=summary["p95"], max=summary["max"],
               within_tolerance=result["within_tolerance"], error="")
    row["failed_rules"] = "; ".join(v["rule"] for v in result["verdicts"] if v["outcome"] == "fail")
    return row


def _compare_batch(paths, reference, options):
    import warnings

    rows = []
    for path in paths:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            try:
                rows.append(sheet_row(path, redavudeva.compare(reference, path, **options)))
            except (redavudeva.ChartError, ValueError, IndexError, OSError) as error:
                rows.append(sheet_row(path, error=error))
    return rows


def compare_sheets(reference, paths, *, partition_size=50, **options):
    """Compares each measured chart file of `paths` with `reference` as
    compare() does, on the Dask scheduler in use (a distributed Client's
    cluster where one is made), and answers one pandas row per sheet in the
    order of `paths` (columns SHEET_COLUMNS, as sheet_row() makes them).

    `reference` is a path or a Chart; it is read once here and handed to the
    workers as a Chart. ``options`` are compare()'s (by, formula, tolerance,
    preset, illuminant ...). A sheet that cannot be compared (unreadable, not
    pairing) gets its error in the "error" column rather than stopping the
    run; compare()'s warnings are not issued. The sheets go to the workers in
    batches of `partition_size`.
    """
    if not isinstance(reference, redavudeva.Chart):
        reference = redavudeva.read(reference)
    paths = [os.fspath(path) for path in paths]
    if partition_size < 1:
        raise ValueError("partition_size is a number of sheets from 1")
    shared = dask.delayed(reference, traverse=False)
    batches = dask.bag.from_sequence(paths, partition_size=partition_size)
    rows = batches.map_partitions(_compare_batch, shared, options).compute()
    return pandas.DataFrame(list(rows), columns=list(SHEET_COLUMNS))
