/*
 * Hands out the build's service and privacy addresses as views of string literals fixed at compile
 * time, so a view stays valid for the whole run and a changed address needs this file compiled
 * again. A macro already defined for the build wins over its default here.
 */
#include "ads/build_settings.h"

// Builds made without the project's CMake file get the same defaults as its cache variables.
#ifndef GAME_APP_LIST_SERVICE_URL
#define GAME_APP_LIST_SERVICE_URL "https://applist.example.com"
#endif
#ifndef GAME_WEB_API_URL
// Like the app list default, this ends without a slash, so an appended request path has to bring
// its own.
#define GAME_WEB_API_URL "https://api.example.com"
#endif
#ifndef GAME_PRIVACY_URL_QUORREL
#define GAME_PRIVACY_URL_QUORREL "https://www.example.com/privacy/quorrel.html"
#endif
#ifndef GAME_PRIVACY_URL_PELLIDOR
#define GAME_PRIVACY_URL_PELLIDOR "https://www.example.com/privacy/pellidor.html"
#endif
#ifndef GAME_PRIVACY_URL_OMBRELLINE
#define GAME_PRIVACY_URL_OMBRELLINE "https://www.example.com/privacy/ombrelline.html"
#endif

namespace game::build_settings {

std::string_view AppListServiceAddress() {
  return GAME_APP_LIST_SERVICE_URL;
}
std::string_view WebApiAddress() {
  return GAME_WEB_API_URL;
}
std::string_view PrivacyPageQuorrel() {
  return GAME_PRIVACY_URL_QUORREL;
}
std::string_view PrivacyPagePellidor() {
  return GAME_PRIVACY_URL_PELLIDOR;
}
std::string_view PrivacyPageOmbrelline() {
  return GAME_PRIVACY_URL_OMBRELLINE;
}

}  // namespace game::build_settings
