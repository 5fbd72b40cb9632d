"""Under D50/2°, the condition the library derives its patches' colour under,
a chart's L*a*b* and the colorimetry functions on the same spectra take one
path: they agree to the last bits on every grid a chart can name."""

import numpy as np
import pytest

import redavudeva


def spectral_chart(step):
    nm = np.arange(380, 781, step)
    rows = []
    for patch in range(5):
        x = (nm - 380) / 400.0
        values = 0.05 + 0.85 * (0.5 + 0.5 * np.sin(6 * x + patch * 0.7)) * (0.4 + 0.6 * x)
        rows.append(f"{patch + 1} " + " ".join(f"{v:.5f}" for v in values))
    fields = " ".join(f"SPECTRAL_NM_{w}" for w in nm)
    return (f"CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID {fields}\nEND_DATA_FORMAT\n"
            f"NUMBER_OF_SETS {len(rows)}\nBEGIN_DATA\n" + "\n".join(rows) + "\nEND_DATA\n")


@pytest.mark.parametrize("step", [5, 10, 20])
def test_chart_lab_is_the_lab_of_its_spectra(step):
    chart = redavudeva.read_text(spectral_chart(step))
    white = redavudeva.white_point("D50", 2)
    lab = redavudeva.xyz_to_lab(
        redavudeva.spectra_to_xyz(chart.spectra, chart.wavelengths, "D50", 2), white)
    np.testing.assert_allclose(lab, chart.lab, rtol=0, atol=1e-9)
    # The perfect reflector is the white, L* 100 and no colour.
    ones = np.ones((1, len(chart.wavelengths)))
    np.testing.assert_allclose(
        redavudeva.xyz_to_lab(redavudeva.spectra_to_xyz(ones, chart.wavelengths, "D50", 2), white),
        [[100, 0, 0]], rtol=0, atol=1e-9)
