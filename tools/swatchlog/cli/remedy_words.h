// The tool's words for the remedies the chart layer names: its command-line
// options.
#pragma once

#include <exception>
#include <string>

#include "chartkit/errors/remedy.h"

namespace swatchlog {

/// "--allow-unpaired", "--by name", "--table N" ...
std::string OptionFor(chartkit::Remedy remedy);

/// The message of `error` as the tool prints it: a ChartError's remedies as
/// options, any other error's what().
std::string ErrorText(const std::exception& error);

} // namespace swatchlog
