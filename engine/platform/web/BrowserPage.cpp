#include "engine/platform/web/BrowserPage.hpp"

#include <emscripten.h>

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

namespace pf {

void BrowserPage::ReportFrame() { pf_web_report_frame(); }

void BrowserPage::ReportError(const char* message) { pf_web_report_error(message); }

bool BrowserPage::IsMobile() { return pf_web_is_mobile() != 0; }

}  // namespace pf
