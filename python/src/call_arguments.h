// Arguments the module's functions share, checked and turned into what
// chartkit's functions take.
#pragma once

#include <string>

#include <pybind11/pybind11.h>

#include "chartkit/pairing/patch_pairing.h"

namespace redavudeva_python {

namespace py = pybind11;

/// A table number counted from 1, or None for chartkit's default (0);
/// ValueError naming the argument `name` otherwise.
int TableArgument(const py::object& table, const char* name);

/// How patches are paired, by the layer's names (PairByFromName): "auto", "id",
/// "name", "row", "position", "sample", and "device"
/// where `device` allows it; ValueError otherwise.
chartkit::PairBy PairByArgument(const std::string& by, bool device);

/// The value of keyword `key` as the text it stands for, before the layer
/// puts text in quotes (KeywordValueText): a str in the chart's `encoding`,
/// an int in decimal, a float with the fewest decimals that give it back.
/// TypeError for any other kind (None, bool, lists ...), which would else be
/// written as the text of its repr; ValueError for a float that is NaN or
/// infinite.
std::string KeywordValueArgument(py::handle value, const std::string& key,
                                 const std::string& encoding);

} // namespace redavudeva_python
