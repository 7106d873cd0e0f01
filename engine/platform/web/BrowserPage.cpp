/*
 * Thin C++ wrappers over small JavaScript functions: the report calls leave their news in window
 * variables, the others ask the browser and convert the answer. Strings cross as pointers to UTF-8
 * text in the program's memory.
 */
#include "engine/platform/web/BrowserPage.hpp"

#include <emscripten.h>

#include <cstdlib>

// The | 0 turns the still undefined counter into 0, so the first frame counts as 1 and alone sets
// the time.
EM_JS(void, pf_web_report_frame, (), {
  var n = (window.pairfallFrames | 0) + 1;
  window.pairfallFrames = n;
  if (n === 1) window.pairfallFirstFrameMs = performance.now();
});

EM_JS(void, pf_web_report_error, (const char* message), {
  var text = UTF8ToString(message);
  window.pairfallError = text;
  var line = document.getElementById("status");
  if (line) line.textContent = "Pairfall could not start: " + text;
});

EM_JS(int, pf_web_is_mobile, (), {
  var coarse = !!(window.matchMedia && window.matchMedia("(pointer: coarse)").matches);
  var agent = /Android|iPhone|iPad|iPod|Mobile/i.test(navigator.userAgent || "");
  window.pairfallMobile = coarse || agent;
  return window.pairfallMobile ? 1 : 0;
});

// The value as a malloc'd UTF-8 string, or 0 without one.
EM_JS(char*, pf_web_query_value, (const char* name), {
  var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  return value === null ? 0 : allocateUTF8(value);
});

// With noopener, window.open hands back no window even when it opened one.
EM_JS(void, pf_web_open_in_new_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

namespace pf {

void BrowserPage::ReportFrame() { pf_web_report_frame(); }

void BrowserPage::ReportError(const char* message) { pf_web_report_error(message); }

bool BrowserPage::IsMobile() { return pf_web_is_mobile() != 0; }

std::string BrowserPage::QueryValue(const char* name) {
  // The script allocated this string on the program's heap, so it is copied and then freed here. A
  // parameter present without a value gives the same empty result as a missing one.
  char* value = pf_web_query_value(name);
  if (value == nullptr) return {};
  std::string out(value);
  std::free(value);
  return out;
}

bool BrowserPage::OpenInNewTab(const std::string& url) {
  pf_web_open_in_new_tab(url.c_str());
  return true;
}

}  // namespace pf
