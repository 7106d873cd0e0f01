#pragma once

namespace pf {

// Asset files that may arrive after the game has started. The browser build fetches its
// larger pictures and the music after the first frame (web/README.md); natively nothing is
// ever pending and this changes nothing.
//
// A loader that finds a file unreadable while Pending() is true treats it as not there yet:
// no error, a stand-in, and another try once Generation() has moved on. After the last
// arrival (Pending() false) a file that still does not load is reported as usual.
class LateFiles {
 public:
  static bool Pending();
  // Moves on at every Expect and Arrived call.
  static unsigned Generation();

  // Files are on their way: call before the first scene loads.
  static void Expect();
  // Some files have been put in place; stillPending false once nothing more is coming
  // (also when the rest failed to arrive).
  static void Arrived(bool stillPending);
};

}  // namespace pf
