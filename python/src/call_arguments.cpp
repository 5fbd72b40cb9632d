/*
 * Checks two arguments shared by the module's functions and turns them into what chartkit takes. A
 * table number, or None, becomes an int, and a pairing word becomes a chartkit::PairBy. Anything
 * else raises a ValueError that names the argument or quotes the rejected value.
 */
#include "call_arguments.h"

#include <utility>

namespace redavudeva_python {

int TableArgument(const py::object& table, const char* name) {
    if (table.is_none()) {
        return 0;
    }
    const auto number = table.cast<long long>();
    // The range test runs on the 64-bit value before narrowing, so the static_cast below always
    // fits in an int; None maps to 0, which this test keeps callers from passing.
    if (number < 1 || number > 1000000) {
        throw py::value_error(std::string(name) + " is a table number from 1, not " +
                              std::to_string(number));
    }
    return static_cast<int>(number);
}

chartkit::PairBy PairByArgument(const std::string& by, bool device) {
    const std::pair<const char*, chartkit::PairBy> rules[] = {
        {"auto", chartkit::PairBy::Auto},         {"id", chartkit::PairBy::Id},
        {"name", chartkit::PairBy::Name},         {"row", chartkit::PairBy::Position},
        {"position", chartkit::PairBy::Position}, {"device", chartkit::PairBy::Device}};
    for (const auto& [key, rule] : rules) {
        // "device" is returned only when the caller allows it; otherwise it falls through to the
        // ValueError, whose list of words then leaves "device" out.
        if (by == key && (device || rule != chartkit::PairBy::Device)) {
            return rule;
        }
    }
    throw py::value_error(std::string("by must be \"auto\", \"id\", \"name\", \"row\"") +
                          (device ? ", \"position\" or \"device\"" : " or \"position\"") +
                          ", not \"" + by + "\"");
}

} // namespace redavudeva_python
