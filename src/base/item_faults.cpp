#include "base/item_faults.h"

namespace vexo {

template <class T, class Read>
T ItemFaults::Guard(T fallback, Read&& read) {
  lastOk_ = false;
  if (stopped_) return fallback;
  // Nothing but blanks left: the fault is the end of the file, and every
  // read after it would say so again.
  const bool atEnd = in_.AtEnd();
  try {
    T v = read();
    lastOk_ = true;
    return v;
  } catch (const InternalError&) {
    throw;
  } catch (const RunError& e) {
    Add(e);
    if (atEnd) stopped_ = true;
    in_.Resume();
    return fallback;
  }
}

double ItemFaults::Number(std::string_view what, double fallback) {
  return Guard(fallback, [&] { return in_.Number(what); });
}

Single ItemFaults::SingleValue(std::string_view what, Single fallback) {
  return Guard(fallback, [&] { return in_.SingleValue(what); });
}

int ItemFaults::Integer(std::string_view what, int lo, int hi, int fallback) {
  return Guard(fallback, [&] { return in_.Integer(what, lo, hi); });
}

std::string ItemFaults::Text(std::string_view what) {
  return Guard(std::string(), [&] { return in_.Text(what); });
}

void ItemFaults::Add(const RunError& fault) {
  if (!faults_) throw fault;
  faults_->push_back(fault);
  ++count_;
}

}  // namespace vexo
