// Addresses set for the build (CMake cache variables of the same names as the macros in
// build_settings.cpp): the base addresses (scheme and host) of the maker's two web services, to
// which request paths are appended, and the privacy page of each publishing label.
#pragma once

#include <string_view>

namespace game::build_settings {

std::string_view AppListServiceAddress();
std::string_view WebApiAddress();
std::string_view PrivacyPageQuorrel();
std::string_view PrivacyPagePellidor();
std::string_view PrivacyPageOmbrelline();

}  // namespace game::build_settings
