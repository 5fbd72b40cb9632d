/*
 * Holds the built-in presets in one function-local static table, built on first use and kept for
 * the program's run, so the pointers FindPreset returns stay valid. Lookups walk the table by name
 * without regard to case, and PresetRules reads a preset's rule text through ParseRules as if
 * typed by a user.
 */
#include "chartkit/difference/tolerance_presets.h"

#include "chartkit/difference/ascii_names.h"

namespace chartkit {

const std::vector<TolerancePreset>& AllPresets() {
    static const std::vector<TolerancePreset> presets{
        {"iso12647-7", "ISO 12647-7:2016, as the Fogra Media Wedge V3 check applies it",
         "paper:max(de00)<=3, mean(de00)<=2.5, max(de00)<=5, solids:max(de00)<=3, "
         "primaries:max(dH)<=2.5, iso12647-7-greys:mean(dCh)<=2, "
         "iso12647-7-greys:max(dCh)<=3.5"},
        {"idealliance-2013", "IDEAlliance ISO 12647-7 Control Wedge 2013",
         "idealliance-tints:max(de00)<=5, idealliance-greys:max(de00)<=3, mean(de00)<=4, "
         "max(de00)<=6.5"},
    };
    return presets;
}

const TolerancePreset* FindPreset(std::string_view name) {
    for (const TolerancePreset& preset : AllPresets()) {
        if (EqualsIgnoringCase(name, preset.name)) {
            return &preset;
        }
    }
    return nullptr;
}

std::string PresetNames() {
    std::string names;
    for (const TolerancePreset& preset : AllPresets()) {
        // Names are joined with ", " in table order, so a preset added to the table shows in
        // messages too.
        names += (names.empty() ? "" : ", ") + std::string(preset.name);
    }
    return names;
}

std::vector<Rule> PresetRules(const TolerancePreset& preset) {
    // The text is read anew on every call; a syntax error in it surfaces as RuleSyntaxError.
    return ParseRules(preset.rules);
}

} // namespace chartkit
