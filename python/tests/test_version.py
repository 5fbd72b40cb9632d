"""The package's version is the VERSION file's, as __version__ and in metadata."""

import importlib.metadata
import pathlib
import re

import pytest

import redavudeva

VERSION_FILE = pathlib.Path(__file__).resolve().parents[2] / "VERSION"


def project_version():
    return VERSION_FILE.read_text(encoding="ascii").split()[0]


def test_version_is_the_project_version():
    assert re.fullmatch(r"\d+\.\d+\.\d+", project_version())
    assert redavudeva.__version__ == project_version()


def test_installed_metadata_has_the_project_version():
    # Only a package installed with pip (scripts/test python) has metadata; the
    # module of a build tree is imported from its folder alone.
    try:
        installed = importlib.metadata.version("redavudeva")
    except importlib.metadata.PackageNotFoundError:
        pytest.skip("the package is imported from a build tree, not installed")
    assert installed == project_version()
