"""Colour measurement charts in the IT8.7 / CGATS.17 text format as NumPy arrays.

``read()`` gives a :class:`Chart` whose colour spaces are float arrays with one
row per patch (NaN where a patch lacks a value); ``Chart.from_arrays()`` and
``Chart.write()`` make new chart files; ``merge()`` and ``write_target()`` run
the writers that start from an existing file; ``compare()`` runs the press
check of 'swatchlog compare' (statistics, tolerance verdicts) and ``report()``
writes its HTML page as 'swatchlog report' does; ``delta_e()``
computes CIEDE2000 and CIE76 colour differences; ``spectra_to_xyz()``,
``xyz_to_lab()``, ``lab_to_xyz()`` and ``white_point()`` compute colour under
any illuminant the package has data for and either CIE observer. Failures raise
:class:`ChartError`.
"""

from ._redavudeva import (
    Chart,
    ChartError,
    Table,
    compare,
    delta_e,
    lab_to_xyz,
    merge,
    read,
    report,
    spectra_to_xyz,
    white_point,
    write_target,
    xyz_to_lab,
)

__all__ = [
    "Chart",
    "ChartError",
    "Table",
    "compare",
    "delta_e",
    "lab_to_xyz",
    "merge",
    "read",
    "report",
    "spectra_to_xyz",
    "white_point",
    "write_target",
    "xyz_to_lab",
]
__version__ = "0.1.0"
