// Reading a file on past its faults, for a check that reports every fault
// while the program's loaders refuse the first. A reader is written once,
// on ItemFaults: given no list, each fault is thrown as the ItemReader
// throws it, so the loader is unchanged; given a list, the fault is kept, the
// read gives its fallback value, the reader moves past the item and reads on.
// It does not guess at a file's structure: after a fault that leaves the rest
// meaningless (a count that cannot be read), the reader itself stops (Stop).
//
// Invariants, for every text: the list is empty exactly when the loader
// accepts the text, and its first fault is the one the loader throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.h"
#include "base/run_error.h"
#include "base/text_items.h"

namespace vexo {

class ItemFaults {
 public:
  /// `faults`: where a check keeps the faults; nullptr for a loader.
  ItemFaults(ItemReader& in, std::vector<RunError>* faults) : in_(in), faults_(faults) {}

  double Number(std::string_view what, double fallback = 0);
  Single SingleValue(std::string_view what, Single fallback = 0);
  int Integer(std::string_view what, int lo = -32768, int hi = 32767, int fallback = 0);
  std::string Text(std::string_view what);

  /// A fault the reader found itself (an item against a later count):
  /// kept, or thrown for a loader.
  void Add(const RunError& fault);
  /// Runs `check`, which may throw a RunError, and keeps its fault.
  template <class Check>
  void Checked(Check&& check) {
    try {
      check();
    } catch (const InternalError&) {
      throw;
    } catch (const RunError& e) {
      Add(e);
    }
  }

  /// True when the last read gave its item (not its fallback).
  bool LastReadOk() const { return lastOk_; }
  /// No fault so far.
  bool Clean() const { return count_ == 0; }
  /// The rest is not read: every read gives its fallback and adds nothing.
  void Stop() { stopped_ = true; }
  /// A read met the end of the file, or the reader stopped.
  bool Stopped() const { return stopped_; }
  ItemReader& reader() { return in_; }

 private:
  template <class T, class Read>
  T Guard(T fallback, Read&& read);

  ItemReader& in_;
  std::vector<RunError>* faults_;
  size_t count_ = 0;
  bool lastOk_ = true;
  bool stopped_ = false;
};

}  // namespace vexo
