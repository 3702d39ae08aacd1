#pragma once
// The suite's other utilities that may hold the discovery port, in the order
// in which a start-up that finds several of them names one.

#include <array>
#include <string>
#include <string_view>

namespace kavex::discovery {

struct SiblingUtility {
    std::string_view title;  // the title of its application window
    std::string_view name;   // how the messages name it
};

inline constexpr std::string_view kApplicationWindowClass = "TApplication";

inline constexpr std::array<SiblingUtility, 4> kSiblingUtilities{{
    {"Kavex SPOOLKIT", "Spoolkit"},
    {"SPOOLKIT", "Spoolkit"},
    {"Airplot", "Airplot"},
    {"Wavenest", "Wavenest"},
}};

std::string closeSiblingQuestion(std::string_view name);
std::string siblingRefusal(std::string_view name);

}  // namespace kavex::discovery
