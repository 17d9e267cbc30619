/*
 * Keeps printed reports in memory and turns a program hand-over into an exception. A stream
 * gathers its own text and reaches the printer's list only on Close, so an unclosed report leaves
 * no entry. The printer must outlive its streams.
 */
#include "common/fake_services.h"


#include "base/ascii.h"
#include "base/run_error.h"
#include "platform/console.h"

namespace vexo::testing {

namespace {

const std::string kPrinterName = "LPT1:";


}  // namespace

// --- MemoryPrinter

class MemoryPrinterStream : public OutputStream {
 public:
  explicit MemoryPrinterStream(MemoryPrinter& printer) : printer_(printer) {}
  void Write(std::string_view data) override {
    if (closed_) throw RunError(kPrinterName + " written after the report was closed");
    // The countdown is the printer's, so it spans reports: set to 2, the first write passes, the
    // second throws and adds no text, and later ones succeed.
    if (printer_.failWrite_ > 0 && --printer_.failWrite_ == 0)
      throw RunError(kPrinterName + " the printer stopped taking the report (Input/output error)");
    text_ += data;
  }
  void Close() override {
    if (closed_) return;
    closed_ = true;
    printer_.printed_.push_back(text_);
  }
  const std::string& Name() const override { return kPrinterName; }

 private:
  MemoryPrinter& printer_;
  std::string text_;
  bool closed_ = false;
};

bool MemoryPrinter::Available(std::string& why) {
  if (!available_) why = "No printer is available.";
  return available_;
}

std::unique_ptr<OutputStream> MemoryPrinter::Open(std::string& why) {
  if (!Available(why)) return nullptr;
  ++opens_;
  return std::make_unique<MemoryPrinterStream>(*this);
}

// --- FakeHandOver

void FakeHandOver::Install(const std::string& program, const std::string& path) {
  installed_[AsciiUpper(program)] = path;
}

std::string FakeHandOver::Find(const std::string& program) {
  auto it = installed_.find(AsciiUpper(program));
  return it == installed_.end() ? "" : it->second;
}

std::string FakeHandOver::Start(const std::string& path, Console& console) {
  // Recorded before the failure check, so a refused start is listed too; the console is released
  // only when the throw follows.
  started_.push_back(path);
  if (!failReason_.empty()) return failReason_;
  console.Release();
  throw HandedOver(path);
}

}  // namespace vexo::testing
