// The float64 arrays the module reads through typed pointers.
#pragma once

#include <pybind11/numpy.h>

namespace redavudeva_python {

namespace py = pybind11;

/// A C-ordered float64 array in aligned memory: anything else handed in (other
/// numbers, a view at any address, such as an array over a buffer at an odd
/// offset or one a pickle gave back) is copied into one.
using FloatArray = py::array_t<double, py::array::c_style | py::array::forcecast |
                                           py::detail::npy_api::NPY_ARRAY_ALIGNED_>;

} // namespace redavudeva_python
