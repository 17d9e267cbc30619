/*
 * Carries report text from the writers to a device and keeps track of whether a line is open. The
 * public writes end in Put, which the derived channel supplies, and midLine_ records whether
 * EndPartialLine has anything to finish. A file channel only gathers text until Close, so a report
 * reaches its file through FinishReport or a direct Close, not by destroying the channel.
 */
#include "reports/report_channel.h"

#include <cmath>

#include "base/assert.h"
#include "base/number_text.h"
#include "platform/file_system.h"

namespace vexo {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

void ReportChannel::Emit(std::string_view chars) {
  // An empty text returns before midLine_ is set, so it cannot cause an extra line end later.
  if (VEXO_NEVER(closed_) || chars.empty()) return;
  Put(chars);
  midLine_ = true;
}

void ReportChannel::WriteLine(std::string_view text) {
  if (VEXO_NEVER(closed_)) return;
  if (!text.empty()) Put(text);
  Put(kLineEnd);
  midLine_ = false;
}

void ReportChannel::WriteText(std::string_view text) { Emit(text); }

void ReportChannel::WriteNumber(Single v) { Emit(NumberItem(v)); }

void ReportChannel::WriteInteger(long v) { Emit(IntegerItem(v)); }

void ReportChannel::WriteWithTemplate(std::string_view tmpl,
                                      std::span<const TemplateValue> values,
                                      bool continueLine) {
  // Formatted completely first, so a RunError from the template leaves no partial text on the
  // channel.
  std::string s;
  AppendTemplate(s, tmpl, values);
  if (continueLine)
    Emit(s);
  else
    WriteLine(s);
}

void ReportChannel::WriteWithTemplate(std::string_view tmpl,
                                      std::initializer_list<TemplateValue> values,
                                      bool continueLine) {
  WriteWithTemplate(tmpl, std::span<const TemplateValue>(values.begin(), values.size()),
                    continueLine);
}

void ReportChannel::EndPartialLine() {
  if (midLine_ && !closed_) WriteLine();
}

void ReportChannel::Close() {
  if (closed_) return;
  // Must run before closed_ is set, since it writes nothing on a closed channel. Setting closed_
  // before DoClose means a save that throws is not tried again by a second Close.
  EndPartialLine();
  closed_ = true;
  DoClose();
}

std::vector<std::string> MemoryReportChannel::Lines() const {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text_.find(kLineEnd, start);
    if (end == std::string::npos) {
      // Text after the last line end counts as a line; a report ending in CR LF gets no empty
      // extra one.
      if (start < text_.size()) lines.push_back(text_.substr(start));
      return lines;
    }
    lines.push_back(text_.substr(start, end - start));
    start = end + kLineEnd.size();
  }
}

FileReportChannel::FileReportChannel(FileSystem& fs, std::string fileName)
    : fs_(fs), fileName_(std::move(fileName)) {}

void FileReportChannel::DoClose() { fs_.WriteFileAtomic(fileName_, text_); }

void FinishReport(ReportChannel& channel, ReportDevice device,
                  const std::function<void()>& showViewer) {
  if (device == ReportDevice::Printer) {
    channel.EndPartialLine();
    channel.WriteLine("\f");
  }
  channel.Close();
  // The viewer comes after Close because a file channel has no saved file before that.
  if (device == ReportDevice::Screen && showViewer) showViewer();
}

std::string CenteredLine(std::string_view text) {
  // Under the default rounding mode 75 characters give 2.5 and so 2 blanks, 73 give 3.5 and so 4;
  // a text over 80 gets none.
  const double k = std::nearbyint((80.0 - static_cast<double>(text.size())) / 2.0);
  std::string s(k > 0 ? static_cast<size_t>(k) : 0, ' ');
  s += text;
  return s;
}

}  // namespace vexo
