/*
 * Builds the two messages about a sibling utility that holds the port: the question offering to
 * close it, and the refusal when the user declines.
 */
#include "discovery/SiblingUtilities.h"

namespace kavex::discovery {

std::string closeSiblingQuestion(std::string_view name)
{
    std::string n(name);
    return "Please close the " + n + " utility before running the Findwell utility. Do you want to close the "
           + n + " utility now?";
}

std::string siblingRefusal(std::string_view name)
{
    return "We cannot run the Findwell and " + std::string(name) + " simultaneously. Please run Findwell later.";
}

}  // namespace kavex::discovery
