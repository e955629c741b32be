/*
 * Finds the hint text of a command by walking a fixed table from the top. An id that is not in the
 * table falls through to an empty view.
 */
#include "Hints.h"

#include "CommandIds.h"

#include <array>
#include <utility>

namespace {

// The size is written out: an entry beyond 18 does not compile unless it is raised, while a size
// too large adds entries with id 0 and no text.
constexpr std::array<std::pair<uint16_t, std::string_view>, 18> kHints{{
    {CM_ADDAND, "Add new AND gate"},
    {CM_ADDOR, "Add new OR gate"},
    {CM_ADDNOT, "Add new NOT gate"},
    {CM_ADDHIGH, "Add new HIGH primitve"},
    {CM_ADDLOW, "Add new LOW primitive"},
    {CM_ADDCLOCK, "Add new CLOCK"},
    {CM_ADDSWITCH, "Add new SWITCH"},
    {CM_ADDLIGHT, "Add new LIGHT"},
    {CM_RUNSTOP, "Toggle running of circuit"},
    {CM_STEP, "Step System Clock"},
    {CM_RESET, "Reset All Elements in Active Window"},
    {CM_FILEOPEN, "Locate and Open a file"},
    {CM_FILESAVE, "Save the file in the active window"},
    {CM_FILESAVEAS, "Save the file in the active window under a new name"},
    {CM_HELPABOUT, "DIsplay Version Info"},
    {CM_EXIT, "Quit"},
    {CM_TILECHILDREN, "Tile open windows"},
    {CM_CREATECHILD, "Creates new circuit window"},
}};

} // namespace

std::string_view hintFor(uint16_t commandId) {
    for (const auto& [id, text] : kHints)
        if (id == commandId)
            return text;
    return {};
}
