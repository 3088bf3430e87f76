/*
 * Opens web pages by key from the links file and binds itself as the service behind Application
 * for as long as it lives. start reads the table; openURL looks a key up, checks the address and
 * hands it to the platform. Addresses are checked when opened, not when read, so a bad one does
 * not stop the start.
 */
#include "engine/platform/internal/application_service.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/content/json_template.h"
#include "engine/core/debug.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"

namespace engine {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

ApplicationService::ApplicationService(Options options) : options_(std::move(options)) {
  previous_ = Application::current();
  Application::bind(this);
}

// Hands back to the service bound before, unless another has taken over since. That earlier one
// must still be alive, so nested services should end in reverse order.
ApplicationService::~ApplicationService() {
  if (Application::current() == this) Application::bind(previous_);
}

void ApplicationService::start(const std::filesystem::path& contentDir) {
  // Cleared first, so starting again in a folder without the file leaves no old links.
  links_.clear();
  if (!std::filesystem::exists(contentDir / kLinksFile)) return;
  const ContentLibrary library(contentDir);
  const auto doc = library.readDocument(kLinksFile);
  if (!doc->json.is_object())
    throw ContentError(doc->file, "", "expected {\"MoreApp\": \"https://...\", \"PrivacyLink\": \"https://...\"}");
  for (const auto& [key, value] : doc->json.items()) {
    if (!value.is_string()) throw ContentError(doc->file, "/" + key, "expected the address as text");
    links_[key] = value.get<std::string>();
  }
}

bool ApplicationService::isWebAddress(std::string_view address) {
  std::string_view rest;
  if (startsWithNoCase(address, "https://")) rest = address.substr(8);
  else if (startsWithNoCase(address, "http://")) rest = address.substr(7);
  else return false;
  if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;  // no host
  // Spaces and control characters are refused anywhere in the address. The cast keeps bytes from
  // 0x80 up from counting as negative, and so as control characters, where char is signed.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool ApplicationService::openURL(std::string_view key) {
  auto it = links_.find(key);
  if (it == links_.end()) {
    Debug::log("Application: no web address \"" + std::string(key) + "\" in the settings");
    return false;
  }
  const std::string& address = it->second;
  if (!isWebAddress(address)) {
    Debug::log("Application: \"" + std::string(key) + "\" is not an http or https address; not opened");
    return false;
  }
  // Comes after the checks, so a headless run still reports a missing key or a bad address, and
  // otherwise answers as if the page had opened.
  if (options_.display == Display::Headless) {
    Debug::log("Application: open " + address + " (headless: not opened)");
    return true;
  }
  const PlatformServices& platform = options_.platform ? *options_.platform : PlatformServices::current();
  if (!platform.openWebPage(address)) return false;
  Debug::log("Application: opening " + address);
  return true;
}

}  // namespace engine
